#pragma once
// One cell of a table: a view built from a cell layout file, with the reuse identifier of the
// pool it returns to, a selection state and the flag telling whether the data source was told
// it is on screen.

#include <functional>
#include <string>

#include "view/View.h"

namespace Vrn {

class TableViewCell : public View {
public:
    // Autoreleased: empty, or loading a cell layout file.
    static TableViewCell* create(const std::string& identifier);
    static TableViewCell* createWithFile(const std::string& fileName, const std::string& identifier);

    const std::string& getIdentifier() const { return _identifier; }
    // Stores the state and calls the selection callback (changed or not).
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void setOnSelectionChanged(std::function<void()> callback) { _onSelectionChanged = std::move(callback); }
    bool isShown() const { return _shown; }
    void setShown(bool shown) { _shown = shown; }

protected:
    explicit TableViewCell(std::string identifier) : _identifier(std::move(identifier)) {}

private:
    bool _shown = false;
    bool _selected = false;
    std::function<void()> _onSelectionChanged;
    std::string _identifier;
};

}  // namespace Vrn
