#pragma once
// The ID3 readers and writers keep the last file they touched open, with its
// tag in memory, from one call to the next. A job that reads or writes audio
// files holds a FileSession while it runs: however the job ends, the file and
// the tag are let go on the thread that ran it.

namespace sv {

class FileSession {
  public:
    FileSession() = default;
    ~FileSession();
    FileSession(const FileSession&) = delete;
    FileSession& operator=(const FileSession&) = delete;
};

// Lets go at once of the last file the readers and writers touched.
void EndFileSession();

}  // namespace sv
