/*
 * Builds display texts in two groups. For a notification, ReadNowPlaying gathers a file's tag
 * texts and duration and NowPlayingMarkup turns them into markup. For a position label, the length
 * cell or the seconds are formatted directly. The markup step, not the reading step, puts in "N/A"
 * and doubles ampersands, so NowPlayingInfo holds the plain texts.
 */
#include "player/PlayerTexts.h"

#include <cstdio>

#include "formats/dispatch/MpegPlayerTexts.h"
#include "formats/records/FileTags.h"
#include "player/Playlist.h"

namespace sv {

namespace {

std::string OrNotAvailable(std::string text) {
    return text.empty() ? "N/A" : text;
}

std::string DoubledAmpersands(const std::string& text) {
    std::string result;
    for (char c : text) {
        result += c;
        if (c == '&')
            result += '&';
    }
    return result;
}

// Meant for values from zero up: a negative one would get its 0 in front of the minus sign.
// TimeText clamps before it calls this.
std::string TwoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string TimeText(int64_t seconds, bool withHours) {
    // A position past the length counts down below zero: it reads as zero.
    if (seconds < 0)
        seconds = 0;
    // 3725 seconds read "62:05" here and "1:02:05" with hours; 205 seconds read "03:25" either
    // way, as a zero hour is left out.
    if (!withHours)
        return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
    const int64_t hours = seconds / 3600;
    const int64_t rest = seconds % 3600;
    return (hours != 0 ? std::to_string(hours) + ":" : "") + TwoDigits(rest / 60) + ":" +
           TwoDigits(rest % 60);
}

}  // namespace

NowPlayingInfo ReadNowPlaying(const std::string& path) {
    const MpegPlayerTexts mpeg = ReadMpegPlayerTexts(path);
    NowPlayingInfo info;
    // The reference points into `mpeg`, which lives to the end of the function. When there is no
    // ID3v2 tag the ID3v1 one is chosen, and the test of `exists` then tells whether there is any
    // tag.
    if (const MpegTagTexts& tag = mpeg.id3v2.exists ? mpeg.id3v2 : mpeg.id3v1; tag.exists) {
        info.title = tag.artist + " - " + tag.title;
        info.album = tag.album;
        info.year = tag.year;
    } else {
        info.title = NameWithoutExtension(path);
    }
    info.duration = DurationText(mpeg.duration);
    return info;
}

std::string NowPlayingMarkup(const NowPlayingInfo& info) {
    // A tag with neither artist nor title arrives here as the bare separator, which is not empty
    // and so needs its own test.
    const std::string title = info.title == " - " ? "N/A" : OrNotAvailable(DoubledAmpersands(info.title));
    const std::string album = OrNotAvailable(DoubledAmpersands(info.album));
    return "<FONT  size=\"12\" face=\"Tahoma\">" + title + "</FONT><P></P>\r\n" +
           "<FONT  size=\"10\" face=\"Tahoma\">Album:<IND    x=\"70\"> " + album + "</FONT><P></P>\r\n" +
           "<FONT  size=\"10\" face=\"Tahoma\">Year:<IND     x=\"70\"> " + OrNotAvailable(info.year) +
           "</FONT><P></P>\r\n" + "<FONT  size=\"10\" face=\"Tahoma\">Duration:<IND x=\"70\"> " +
           OrNotAvailable(info.duration) + "</FONT>";
}

std::string StartPositionText(const std::string& lengthCell) {
    // "3:25" is 3 minutes and gets the extra 0, "12:05" does not. A cell that cannot be read
    // counts as zero and also gets it.
    const int64_t minutes = PlaylistLengthSeconds(lengthCell) / 60;
    return (minutes >= 10 ? "00:00/" : "00:00/0") + lengthCell;
}

std::string PlayerPositionText(int64_t position, int64_t length, bool remaining, bool withHours) {
    // At 65 of 205 seconds the remaining form is "-02:20/03:25". Past the end the difference is
    // negative and TimeText shows it as "-00:00".
    const int64_t shown = remaining ? length - position : position;
    return (remaining ? "-" : "") + TimeText(shown, withHours) + "/" + TimeText(length, withHours);
}

}  // namespace sv
