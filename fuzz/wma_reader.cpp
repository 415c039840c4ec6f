// WMA header reading, and the attribute rewrite of the same header: neither
// may crash, hang or allocate without bound on any input.
#include "formats/asf/AsfHeaderEditor.h"
#include "formats/asf/WmaFile.h"
#include "formats/io/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sv::TWMAfile wma;
    const bool readable = wma.ReadFromSource(sv::MemoryByteSource(bytes));

    const auto location = sv::asf::locateHeader(bytes.substr(0, sv::asf::kHeaderFieldsSize), size);
    if (location.start != sv::asf::HeaderStart::Found)
        return 0;
    try {
        sv::asf::HeaderEditor editor(bytes.substr(0, location.size));
        editor.setContentField(sv::asf::ContentField::Title, u"Title");
        editor.setDescriptorValues(u"WM/Genre", {u"Genre"});
        editor.setDescriptorValues(u"WM/Lyrics", {});
        const std::string header = editor.build(size - location.size);
        // A header that could be read must still read after the rewrite.
        if (readable && !wma.ReadFromSource(sv::MemoryByteSource(header)))
            __builtin_trap();
    } catch (const sv::asf::FormatError&) {
    }
    return 0;
}
