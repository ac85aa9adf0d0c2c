#include "deco/DecorateCursor.h"

namespace Vrn {

void DecorateCursor::beginDecorating(Placeable*, int, sg::Node*) {}
void DecorateCursor::beginMoving(Placeable*, sg::Node*) {}
bool DecorateCursor::tryEndEditing() { return true; }
bool DecorateCursor::hitTest(const sg::Vec2&, float) { return false; }
void DecorateCursor::placeAt(const sg::Vec2&, const sg::Ray&) {}
void DecorateCursor::moveTo(const sg::Vec2&) {}
void DecorateCursor::setVisible(bool) {}
std::string DecorateCursor::getContextName() const { return "decorate"; }

}  // namespace Vrn
