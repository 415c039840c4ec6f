#include <algorithm>

#include "cddb/Xmcd.h"

namespace sv {

namespace {

class EntryWriter {
  public:
    explicit EntryWriter(TEntryArray& entry) : entry_(entry) {}

    void line(std::string text) {
        if (next_ >= entry_.size()) {
            overflow_ = true;
            return;
        }
        entry_[next_++] = std::move(text);
    }

    // A long value continues on further lines of the same key, each at most
    // 255 characters; a value of exactly the piece width ends with a bare key.
    void key(const std::string& key, const std::string& value) {
        const std::string prefix = key + "=";
        const size_t width = kEntryLineWidth - prefix.size();
        size_t position = 0;
        while (value.size() - position >= width) {
            size_t take = width;
            // A line never ends inside an escape sequence, so that readers that
            // unescape each line on its own get the value back.
            size_t backslashes = 0;
            while (backslashes < take && value[position + take - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 1)
                --take;
            line(prefix + value.substr(position, take));
            position += take;
        }
        line(prefix + value.substr(position));
    }

    bool overflowed() const { return overflow_; }

  private:
    TEntryArray& entry_;
    size_t next_ = 0;
    bool overflow_ = false;
};

}  // namespace

int CreateCDDBString(const TCDInfo& info, TEntryArray& entry, const std::string& version) {
    const int tracks = std::min<int>(info.Toc.TrackCount, static_cast<int>(info.TrackTitles.size()));
    EntryWriter out(entry);
    out.line("# xmcd");
    out.line("#");
    out.line("# Track frame offsets:");
    for (int i = 0; i < tracks; ++i) out.line("#\t" + std::to_string(FrameOffset(info.Toc.Tracks[i])));
    out.line("#");
    out.line("# Disc length: " + std::to_string(WholeSeconds(info.Toc.LeadOut)) + " seconds");
    out.line("#");
    out.line("# Revision: " + std::to_string(info.Revision));
    out.line("# Submitted via: " + version);
    out.line("#");
    out.key("DISCID", info.DiscID);
    out.key("DTITLE", EscapeEntryValue(info.DiscArtist + " / " + info.DiscTitle));
    out.key("DYEAR", EscapeEntryValue(info.DiscYear));
    out.key("DGENRE", EscapeEntryValue(info.DiscGenre));
    for (int i = 0; i < tracks; ++i)
        out.key("TTITLE" + std::to_string(i), EscapeEntryValue(info.TrackTitles[i]));
    out.key("EXTD", EscapeEntryValue(info.DiscExtData));
    for (int i = 0; i < tracks; ++i)
        out.key("EXTT" + std::to_string(i), EscapeEntryValue(info.TrackExtData[i]));
    out.line("PLAYORDER=");
    return out.overflowed() ? kEntryTooLong : kEntryComplete;
}

}  // namespace sv
