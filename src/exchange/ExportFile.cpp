#include "exchange/ExportFile.h"

#include <unistd.h>

#include "formats/io/FileRewrite.h"
#include "platform/SafeFile.h"

namespace sv {

void RefuseReadOnlyExport(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0)
        RequireWritable(path);
}

void WriteExportFile(const std::string& path, std::string_view bytes) {
    RefuseReadOnlyExport(path);
    platform::writeFileAtomically(path, bytes);
}

}  // namespace sv
