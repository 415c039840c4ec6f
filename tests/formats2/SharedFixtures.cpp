// The byte builders and temporary folder of the tag tests, shared rather than copied.
#include "../formats/FormatFixtures.cpp"
