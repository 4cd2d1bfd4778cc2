// One input is the compatibility table of a sign; every entry lookup must end in a record or a
// ContentError. The colour list is read from the same input.

#include "FuzzInput.h"

using namespace selvanor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    MemoryTextSource source;
    source.Set("ZoidacsCompatibility/Leo/compfile", text);
    DataParser parser(source, fuzz::Colors());
    fuzz::Quiet(parser);
    const auto other = static_cast<ZodiacEnum>(size % 12);
    for (const auto women : {ZodiacEnum::Leo, other}) {
        try {
            parser.GetCompatibility(ZodiacEnum::Leo, women);
        } catch (const ContentError&) {
        }
    }
    auto colors = ParseColorList(text);
    if (colors.Value) {
        JapanColorsSO(std::move(*colors.Value)).GetColorWithName(text);
    }
    return 0;
}
