#include "formats/dispatch/FileSession.h"

#include "formats/mpeg/Id3Tags.h"

namespace sv {

FileSession::~FileSession() {
    EndFileSession();
}

void EndFileSession() {
    ReleaseID3Components();
}

}  // namespace sv
