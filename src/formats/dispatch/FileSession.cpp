/*
 * Releases the ID3 components when a FileSession ends or on request.
 */
#include "formats/dispatch/FileSession.h"

#include "formats/id3/Id3Tags.h"

namespace sv {

FileSession::~FileSession() {
    EndFileSession();
}

void EndFileSession() {
    ReleaseID3Components();
}

}  // namespace sv
