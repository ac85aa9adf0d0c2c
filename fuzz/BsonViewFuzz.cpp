// BSON views over untrusted bytes: every lookup of every element, nested documents and arrays
// too, and the JSON text of each; a malformed document reads as empty.

#include <string>
#include <string_view>

#include "common/BsonView.h"
#include "support/FuzzSupport.h"

namespace {

using namespace Vrn::Bson;

struct V2 {
    float x, y;
    V2(float a, float b) : x(a), y(b) {}
};
struct V3 {
    float x, y, z;
    V3(float a, float b, float c) : x(a), y(b), z(c) {}
};

void readAll(const View& view, int depth)
{
    (void)view.toJson();
    (void)view.has("");
    (void)view.getString("missing", "");
    for (View::Position it = view.begin(); it != view.end(); ++it) {
        const std::string_view name = it->first;
        (void)view.has(name);
        (void)view.getString(name, "");
        (void)view.getStringCopy(name, "");
        (void)view.getInt(name, 0);
        (void)view.getOptionalInt(name, {});
        (void)view.getFloat(name, 0);
        (void)view.getBool(name, false);
        (void)view.getOptionalBool(name, {});
        (void)view.getVec2<V2>(name, V2(0, 0));
        (void)view.getVec3<V3>(name, V3(0, 0, 0));
        if (depth < 8) {
            const ArrayView array = view.getArray(name);
            (void)array.toJson();
            for (std::size_t i = 0; i < array.elementCount() && i < 8; ++i) readAll(array.getArrayAt(i), depth + 1);
            readAll(view.getObject(it), depth + 1);
        }
    }
    for (View::Position it = view.firstObjectElement(); it != view.end(); it = view.nextObjectElement(it))
        (void)view.findObjectElement(it->first);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libFuzzer's buffer holds exactly the input, so reading past it is caught.
    const View view(data, size);
    readAll(view, 0);
    return 0;
}
