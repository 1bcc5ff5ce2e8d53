/*
 * Runs one text command as an operation on a MusicBackend and answers with an error number.
 * SendString splits the line, checks the device name and passes the words to the handler for the
 * verb. Open has to succeed first, since the other commands look for the alias it stores; only the
 * waveaudio capability query works without it. Where and NotifyPending are shared with the
 * backend's end handler and change under Lock, while backend calls and notices are made with the
 * lock released.
 */
#include "sound/command_device.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace zarn {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for a negative char, which a byte above
               // 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Reads one quoted word starting after its opening quote; false when it never closes.
bool ReadQuoted(std::string_view line, size_t& at, std::string& word) {
    while (at < line.size()) {
        char c = line[at++];
        if (c == '"') return true;
        if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) c = line[at++];
        word += c;
    }
    return false;
}

// The words from `first` on must be a subset of `allowed`, each at most once.
bool OnlyFlags(const std::vector<std::string>& words, size_t first,
               std::initializer_list<std::string_view> allowed, bool* notify = nullptr) {
    std::vector<bool> seen(allowed.size(), false);
    for (size_t i = first; i < words.size(); ++i) {
        size_t k = 0;
        for (auto flag : allowed) {
            if (SameWord(words[i], flag)) break;
            ++k;
        }
        // k is the word's position in the allowed list, or the list's size if it is not there;
        // that test comes first so that seen[k] stays in range. "play x notify notify" fails here
        // on its second flag.
        if (k == allowed.size() || seen[k]) return false;
        seen[k] = true;
        if (notify && SameWord(words[i], "notify")) *notify = true;
    }
    return true;
}

}  // namespace

// A blank line gives an empty list, not nullopt. A quote counts only at the start of a word: "a"b
// gives the two words a and b, while a"b stays one word with the quote in it.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at == line.size()) return words;
        std::string word;
        if (line[at] == '"') {
            ++at;
            if (!ReadQuoted(line, at, word)) return std::nullopt;
        } else {
            while (at < line.size() && !IsBlank(line[at])) word += line[at++];
        }
        words.push_back(std::move(word));
    }
}

std::string QuoteCommandWord(std::string_view word) {
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

CommandDevice::CommandDevice(MusicBackend& backend, MusicNotifySink* sink)
    : Backend(backend), Sink(sink) {
    // The handler captures this, so it is set only once all members exist and is taken away first
    // in the destructor.
    Backend.SetEndHandler([this] { PieceEnded(); });
}

CommandDevice::~CommandDevice() {
    Backend.SetEndHandler(nullptr);
    if (!Alias.empty()) {
        Backend.Halt();
        Backend.Unload();
    }
}

uint32_t CommandDevice::SendString(std::string_view command, std::string* reply) {
    // Cleared before any check, so a failed command never leaves an older answer in the reply.
    if (reply) reply->clear();
    auto words = SplitCommandWords(command);
    if (!words) return MusicErrorNoClosingQuote;
    if (words->empty()) return MusicErrorUnknownCommand;
    const std::string& verb = words->front();
    // Capability goes ahead of the device check because its second word may be waveaudio, which is
    // not our alias.
    if (SameWord(verb, "capability")) return Capability(*words, reply);
    if (words->size() < 2) return MusicErrorBadWords;
    if (SameWord(verb, "open")) return Open(*words);
    if (!IsOurDevice((*words)[1])) return MusicErrorUnknownDevice;
    if (SameWord(verb, "seek")) return Seek(*words);
    if (SameWord(verb, "play")) return Play(*words);
    if (SameWord(verb, "pause")) return Pause(*words);
    if (SameWord(verb, "stop")) return Stop(*words);
    if (SameWord(verb, "close")) return Close(*words);
    return MusicErrorUnknownCommand;
}

bool CommandDevice::IsOurDevice(const std::string& name) const {
    // Without the test for an empty alias, a quoted empty name ("") would match a closed device.
    return !Alias.empty() && SameWord(name, Alias);
}

uint32_t CommandDevice::Capability(const std::vector<std::string>& words, std::string* reply) {
    if (words.size() < 4 || !SameWord(words[2], "can") || !SameWord(words[3], "play") ||
        !OnlyFlags(words, 4, {"wait"})) {
        return MusicErrorBadWords;
    }
    bool can;
    if (SameWord(words[1], "waveaudio")) {
        can = Backend.WaveCanPlay();
    } else if (IsOurDevice(words[1])) {
        can = Backend.CanPlay();
    } else {
        return MusicErrorUnknownDevice;
    }
    if (reply) *reply = can ? "true" : "false";
    return 0;
}

uint32_t CommandDevice::Open(const std::vector<std::string>& words) {
    std::string alias;
    bool sequencer = false;
    for (size_t i = 2; i < words.size(); ++i) {
        if (SameWord(words[i], "wait")) continue;
        // The words left all come in pairs, so one standing last has no value; this also keeps
        // words[i + 1] in range.
        if (i + 1 == words.size()) return MusicErrorBadWords;
        if (SameWord(words[i], "type") && SameWord(words[i + 1], "sequencer")) {
            sequencer = true;
        } else if (SameWord(words[i], "alias") && alias.empty()) {
            alias = words[i + 1];
        } else {
            return MusicErrorBadWords;
        }
        ++i;
    }
    if (!sequencer || alias.empty()) return MusicErrorBadWords;
    if (!Alias.empty()) return MusicErrorDeviceInUse;
    // The alias is stored only after the load succeeds, so a failed open leaves the device closed
    // and open can be tried again.
    if (!Backend.Load(words[1])) return MusicErrorCannotOpen;
    Alias = alias;
    std::lock_guard<std::mutex> hold(Lock);
    Where = Place::AtStart;
    NotifyPending = false;
    return 0;
}

// Place and pending notify change in one locked step, so either this call or PieceEnded takes the
// notice, not both. The code is returned rather than posted because the lock is still held here.
uint32_t CommandDevice::MoveTo(Place place, uint32_t noticeForPending) {
    std::lock_guard<std::mutex> hold(Lock);
    Where = place;
    bool owed = NotifyPending;
    NotifyPending = false;
    return owed ? noticeForPending : 0;
}

void CommandDevice::Post(uint32_t code) {
    if (code != 0 && Sink) Sink->PostMusicNotice(code);
}

uint32_t CommandDevice::Seek(const std::vector<std::string>& words) {
    if (words.size() < 4 || !SameWord(words[2], "to") || !SameWord(words[3], "start") ||
        !OnlyFlags(words, 4, {"wait"})) {
        return MusicErrorBadWords;
    }
    // Marked at the start before the backend halts, so a piece that ends meanwhile
    // cannot pass for a completed play.
    Post(MoveTo(Place::AtStart, MciNotifyAborted));
    Backend.Halt();
    return 0;
}

uint32_t CommandDevice::Play(const std::vector<std::string>& words) {
    bool notify = false;
    if (!OnlyFlags(words, 2, {"notify"}, &notify)) return MusicErrorBadWords;
    Place before;
    bool superseded;
    {
        std::lock_guard<std::mutex> hold(Lock);
        before = Where;
        superseded = NotifyPending;
        // Set before the backend starts, so that even a piece that ends at once finds Playing in
        // PieceEnded and its notice is not dropped.
        Where = Place::Playing;
        NotifyPending = notify;
    }
    if (superseded) Post(MciNotifySuperseded);
    // A play during Playing reaches neither call: the music runs on and only the notify request is
    // replaced.
    if (before == Place::AtStart) Backend.PlayFromStart();
    if (before == Place::Paused) Backend.Resume();
    return 0;
}

uint32_t CommandDevice::Pause(const std::vector<std::string>& words) {
    if (!OnlyFlags(words, 2, {"wait"})) return MusicErrorBadWords;
    Place before;
    {
        std::lock_guard<std::mutex> hold(Lock);
        before = Where;
    }
    // Pausing a piece that is not playing succeeds without touching the backend, so a second pause
    // or stop does no harm.
    if (before != Place::Playing) return 0;
    Post(MoveTo(Place::Paused, MciNotifyAborted));
    Backend.Pause();
    return 0;
}

// A stopped sequencer keeps its place, like a paused one; only a seek goes back.
uint32_t CommandDevice::Stop(const std::vector<std::string>& words) { return Pause(words); }

uint32_t CommandDevice::Close(const std::vector<std::string>& words) {
    if (!OnlyFlags(words, 2, {"wait"})) return MusicErrorBadWords;
    // Moved to Closed before the halt, so an ending reported meanwhile is ignored by PieceEnded.
    Post(MoveTo(Place::Closed, MciNotifyAborted));
    Backend.Halt();
    Backend.Unload();
    // Clearing the alias is what marks the device as closed: later commands get
    // MusicErrorUnknownDevice, and a new open is accepted.
    Alias.clear();
    return 0;
}

void CommandDevice::PieceEnded() {
    bool owed;
    {
        std::lock_guard<std::mutex> hold(Lock);
        if (Where != Place::Playing) return;  // a halt or pause got there first
        // Back at the start, so the next play begins the piece anew instead of resuming it.
        Where = Place::AtStart;
        owed = NotifyPending;
        NotifyPending = false;
    }
    if (owed) Post(MciNotifySuccessful);
}

}  // namespace zarn
