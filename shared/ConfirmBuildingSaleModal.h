#pragma once
// The confirmation of a building's sale ("tvk_ui_modal_move_mode_Modal.json"): shows the sale
// amount; "delete_btn" sells, "close_button" closes. A sale takes the building off its campus
// and grants the amount in "regular" currency; a refused one shows "Sale Failed". It holds the
// building by pointer and checks, before selling, that the campus still holds it.

#include <cstdint>

#include "view/ViewController.h"

namespace Vrn {

class Building;
class Campus;

class ConfirmBuildingSaleModal : public ViewController {
public:
    static constexpr const char* kLayoutFile = "tvk_ui_modal_move_mode_Modal.json";

    explicit ConfirmBuildingSaleModal(Building* building);
    ~ConfirmBuildingSaleModal() override;

    // Lifecycle: the layout loads when shown; texts and buttons once it is loaded.
    void viewDidAppear() override;
    void onViewLoaded() override;

    // The sale: true when the building left its campus and the amount was granted; the modal
    // closes then. Otherwise the failure message shows and the modal stays.
    bool confirmSale();

    Building* building() const { return m_building; }
    int64_t saleAmount() const { return m_saleAmount; }

private:
    Building* m_building;
    Campus* m_campus;
    int64_t m_saleAmount;
};

}  // namespace Vrn
