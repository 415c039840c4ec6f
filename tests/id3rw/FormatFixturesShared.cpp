// The byte-built audio files of the format tests, shared with these tests.
#include "../formats/FormatFixtures.cpp"
