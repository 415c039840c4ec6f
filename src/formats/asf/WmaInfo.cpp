// WMA attributes and stream properties to and from the shared records.
#include "formats/asf/WmaAttributes.h"
#include "formats/asf/WmaFile.h"
#include "formats/asf/WmaReader.h"
#include "formats/asf/WmaRoutines.h"
#include "formats/records/StreamInfoHelpers.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"

namespace sv {

using platform::utf16ToUtf8;
using platform::utf8ToUtf16;

// Moves WMA texts between files and the shared tag records, with kWmaAttributes deciding which
// fields travel in either direction. Reading turns UTF-16 into UTF-8 and fills the stream figures
// only when properties are asked for. Writing converts back and opens the file for saving only if
// at least one listed field is marked in the records.
void ReadWMAInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    TWMAfile wma;
    wma.ReadFromFile(fileName);
    for (const WmaAttribute& attribute : kWmaAttributes)
        TagFieldText(tags, attribute.field) = utf16ToUtf8(wma.Text(attribute.field));
    FinishOwnTagRead(tags, TagKind::WMA, true);
    if (!read.withProperties)
        return;
    FillHeaderInfo(info, wma.BitRate(), wma.SampleRate(), wma.FileSize(), wma.Duration());
}

void WriteWMATags(const std::string& fileName, bool clear, StructTags& tags) {
    const platform::WritableGuard writable(fileName);
    // Clearing writes every attribute empty, which deletes it; the records are
    // emptied with it.
    if (clear)
        ResetTags(tags);
    TWMATagEditor editor;
    // Written starts as AllTagFields, so a field the table lacks would otherwise stay set and make
    // the any() test below pass with nothing to save.
    editor.Written.reset();
    for (const WmaAttribute& attribute : kWmaAttributes) {
        editor.Texts[attribute.field] = utf8ToUtf16(TagFieldText(tags, attribute.field));
        editor.Written[attribute.field] = tags.Fields[attribute.field];
    }
    if (editor.Written.any())
        editor.SaveToFile(fileName);
}

}  // namespace sv
