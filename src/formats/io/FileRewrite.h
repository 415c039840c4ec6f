#pragma once
// Helpers of the writers that change a tag area of a file: in place when
// nothing after the area must move, else through a rewrite of the whole file.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/io/ByteSource.h"
#include "platform/SafeFile.h"

namespace sv {

// Copies bytes [from, to) of `source` to `writer` in bounded chunks. Throws
// platform::FileError (naming `fileName`) when fewer bytes can be read.
void CopyRange(const ByteSource& source, uint64_t from, uint64_t to, platform::AtomicFileWriter& writer,
               const std::string& fileName);

// Throws platform::FileError when the file to be rewritten could not be opened.
void RequireOpen(const FileByteSource& source, const std::string& fileName);

// Throws platform::FileError unless this user may write the file.
void RequireWritable(const std::string& fileName);

// Throws platform::FileError saying why the file was not rewritten.
[[noreturn]] void RefuseRewrite(const std::string& fileName, const std::string& why);

// Whether a write of `bytes` at `from` takes the place of bytes the file that
// `source` reads holds, which a write in place changes in one step however
// many of them differ and however far apart.
bool ReplacesInOneStep(const ByteSource& source, uint64_t from, std::string_view bytes);

// Replaces bytes [from, to) of the file that `source` reads with `bytes`. When
// the new bytes take exactly the old area, or the area ends the file, the
// change goes through platform::writeInPlace, which writes only the bytes that
// differ (the audio before and after is never touched), journaled where that
// takes more than one step; otherwise the file is rewritten through a
// temporary file. Either way a kill leaves the old file or the new one, and
// the file must still be as `source` read it. Throws platform::FileError.
void ReplaceFileRange(const std::string& fileName, const FileByteSource& source, uint64_t from, uint64_t to,
                      std::string_view bytes);

}  // namespace sv
