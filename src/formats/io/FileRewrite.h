#pragma once
// Helpers of the writers that rewrite a whole file through a temporary file.
#include <cstdint>
#include <string>

#include "formats/io/ByteSource.h"
#include "platform/SafeFile.h"

namespace sv {

// Copies bytes [from, to) of `source` to `writer` in bounded chunks. Throws
// platform::FileError (naming `fileName`) when fewer bytes can be read.
void CopyRange(const ByteSource& source, uint64_t from, uint64_t to, platform::AtomicFileWriter& writer,
               const std::string& fileName);

// Throws platform::FileError when the file to be rewritten could not be opened.
void RequireOpen(const FileByteSource& source, const std::string& fileName);

// Throws platform::FileError unless the file may be opened for writing: a
// rename would otherwise replace a read-only or immutable file silently.
void RequireWritable(const std::string& fileName);

// Throws platform::FileError saying why the file was not rewritten.
[[noreturn]] void RefuseRewrite(const std::string& fileName, const std::string& why);

}  // namespace sv
