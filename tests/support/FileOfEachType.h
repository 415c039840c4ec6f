#pragma once
// The list's file of each type the file-type rows hold, for the suites that
// run over every type: a type added to the rows without a file in the list is
// a row of each such suite that fails and names the type.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EveryFormatFiles.h"
#include "formats/dispatch/FileTypes.h"

namespace sv::test {

struct FileOfType {
    std::string extension;  // with its dot, as a mask of the type gives it
    const FileTypeRow* row = nullptr;
    std::optional<FormatFileBytes> file;  // none: the list has no file of the type
};

// Each extension of the types that take a tag the program writes, in search order.
inline std::vector<FileOfType> FilesOfEachWritableType() {
    std::vector<FileOfType> types;
    for (const FileTypeRow& row : FileTypeRows()) {
        if (!row.takes.any())
            continue;
        for (std::string_view mask : row.masks) {
            if (mask.empty())
                continue;
            FileOfType type{std::string(mask.substr(1)), &row, std::nullopt};
            for (const FormatFileBytes& file : EveryFormatFileBytes())
                if (file.extension == type.extension)
                    type.file = file;
            types.push_back(type);
        }
    }
    return types;
}

inline testing::AssertionResult Listed(const FileOfType& type) {
    if (type.file)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no file of type " << type.extension
                                       << " in the list of every type's files (EveryFormatFiles.h)";
}

}  // namespace sv::test
