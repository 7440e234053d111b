// The MCI sequencer: the command strings the game sends, one open device at
// a time, and the MM_MCINOTIFY messages that tell the callback window how a
// play ended. The backend only sounds the tune; positions at the end, and
// who is told what, are decided here. Fault name: "mciSendStringA".
#include <mmsystem.h>
#include <windows.h>

#include "audio_backend.h"
#include "faults.h"
#include "input.h"
#include "midi_file.h"
#include "sound_control.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {
namespace {

// The state of the one open sequencer. `playing` and `atEnd` are never both true: a play that
// starts clears `atEnd`, and the tune's end clears `playing` as it sets `atEnd`.
struct SequencerDevice {
    std::string alias;
    UINT id = 0;
    // The backend is given a pointer into these bytes, so they stay here until after closeTune.
    std::vector<uint8_t> file;
    bool playing = false;
    bool atEnd = false;     // played to its last event since the last start
    HWND notifyWindow = {}; // who waits to hear how the current play ends
    // Kept apart from the window because a play may ask for notification with a null callback; it
    // is true only while a play is under way.
    bool notifyPending = false;
};

// Has a value exactly while a device is open, and then holds one use of the shared audio device,
// which whoever resets it must release.
std::optional<SequencerDevice> sequencer;
// Raised before use, so the first device gets 1, and never reset, so a notification still queued
// for a closed device does not carry the next one's id.
UINT lastDeviceId;
MciObserver observer;

bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Splits at spaces only, and a run of them yields no empty word. The results are views into `text`
// and must not outlive it.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ')
            ++end;
        if (end > at)
            out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// Clearing the flag first means each play is answered at most once, whichever of stop, close, a
// new play or the tune's end comes first.
void notify(SequencerDevice& device, WPARAM outcome)
{
    if (!device.notifyPending)
        return;
    device.notifyPending = false;
    if (device.notifyWindow)
        PostMessageA(device.notifyWindow, MM_MCINOTIFY, outcome, static_cast<LPARAM>(device.id));
}

bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file)
        return false;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        out.insert(out.end(), chunk, chunk + got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Needs an open device. The notification reads the device's id and closeTune comes before the file
// bytes go, so the reset must stay last.
void closeDevice()
{
    notify(*sequencer, MCI_NOTIFY_ABORTED);
    audioBackend().closeTune();
    releaseAudioDevice();
    sequencer.reset();
}

// "open <path> type sequencer alias <name>": a path with spaces must be
// quoted, as the platform's parser ends an unquoted one at the first space.
MCIERROR openCommand(std::string_view rest)
{
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    std::string_view pathText;
    if (!rest.empty() && rest.front() == '"') {
        // For "a b.mid" in quotes the closing quote is at 8, so the path is the 7 characters from
        // 1, and 9 characters are removed.
        const size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            return MCIERR_NO_CLOSING_QUOTE;
        pathText = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
    } else {
        // With no space the path is all that is left; remove_prefix must then get the size, since
        // npos is beyond the view.
        const size_t space = rest.find(' ');
        pathText = rest.substr(0, space);
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space);
    }
    auto tail = words(rest);
    if (tail.size() < 2 || !sameWord(tail[0], "type"))
        return MCIERR_UNRECOGNIZED_KEYWORD;
    if (!sameWord(tail[1], "sequencer"))
        return MCIERR_INVALID_DEVICE_NAME;
    if (tail.size() != 4 || !sameWord(tail[2], "alias"))
        return MCIERR_UNRECOGNIZED_KEYWORD;
    if (pathText.empty())
        return MCIERR_FILE_NOT_FOUND;
    if (sequencer)
        return MCIERR_DEVICE_OPEN;

    std::string path(pathText);
    std::vector<uint8_t> file;
    if (!readFile(path, file))
        return MCIERR_FILE_NOT_FOUND;
    if (!isStandardMidiFile(file.data(), file.size()))
        return MCIERR_INVALID_FILE;
    // Taken only after the checks that need no device, so those can simply return; a failure from
    // here on must release it.
    if (!acquireAudioDevice())
        return MCIERR_HARDWARE;

    // From now on each pump of the queue looks for the tune's end.
    addPumpHook(pollMusic);
    SequencerDevice device;
    device.alias = std::string(tail[3]);
    device.id = ++lastDeviceId;
    device.file = std::move(file);
    sequencer = std::move(device);
    if (!audioBackend().openTune(path.c_str(), sequencer->file.data(), sequencer->file.size())) {
        sequencer.reset();
        releaseAudioDevice();
        return MCIERR_INVALID_FILE;
    }
    return 0;
}

bool namesDevice(std::string_view alias)
{
    return sequencer && sameWord(sequencer->alias, alias);
}

// "play <name> [from 0] [notify]"
MCIERROR playCommand(const std::vector<std::string_view>& args, HWND callback)
{
    if (args.empty() || !namesDevice(args[0]))
        return MCIERR_INVALID_DEVICE_NAME;
    bool fromStart = false;
    bool wantsNotify = false;
    // The options may come in either order but only once each, and "from" takes no position but 0.
    // The extra step of `i` skips that 0.
    for (size_t i = 1; i < args.size(); ++i) {
        if (sameWord(args[i], "notify") && !wantsNotify)
            wantsNotify = true;
        else if (sameWord(args[i], "from") && !fromStart && i + 1 < args.size() && args[i + 1] == "0")
            fromStart = true, ++i;
        else
            return MCIERR_UNRECOGNIZED_KEYWORD;
    }

    SequencerDevice& device = *sequencer;
    // Must run before the new window is stored, or the earlier play's outcome would go to the
    // wrong window. The earlier waiter hears "superseded" if this play also wants notification,
    // otherwise "aborted".
    notify(device, wantsNotify ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    if (wantsNotify) {
        device.notifyWindow = callback;
        device.notifyPending = true;
    }
    if (!fromStart && device.atEnd) {
        // Already at the end: the play is over as soon as it begins.
        notify(device, MCI_NOTIFY_SUCCESSFUL);
        return 0;
    }
    device.atEnd = false;
    device.playing = true;
    audioBackend().playTune(fromStart);
    return 0;
}

// "stop <name>": keeps the position for the next play.
MCIERROR stopCommand(const std::vector<std::string_view>& args)
{
    if (args.empty() || !namesDevice(args[0]))
        return MCIERR_INVALID_DEVICE_NAME;
    if (args.size() != 1)
        return MCIERR_UNRECOGNIZED_KEYWORD;
    notify(*sequencer, MCI_NOTIFY_ABORTED);
    // Stopping a device that is not playing succeeds and leaves `atEnd` alone, so a later play
    // without "from 0" still ends at once.
    if (sequencer->playing) {
        sequencer->playing = false;
        audioBackend().stopTune();
    }
    return 0;
}

// "close all" or "close <name>"
MCIERROR closeCommand(const std::vector<std::string_view>& args)
{
    if (args.size() != 1)
        return args.empty() ? MCIERR_INVALID_DEVICE_NAME : MCIERR_UNRECOGNIZED_KEYWORD;
    if (sameWord(args[0], "all")) {
        if (sequencer)
            closeDevice();
        return 0;
    }
    if (!namesDevice(args[0]))
        return MCIERR_INVALID_DEVICE_NAME;
    closeDevice();
    return 0;
}

MCIERROR runCommand(std::string_view command, HWND callback)
{
    auto all = words(command);
    if (all.empty())
        return MCIERR_MISSING_COMMAND_STRING;
    // `all` is not empty here, so begin() + 1 is valid even for a lone verb, which gives no
    // arguments.
    std::vector<std::string_view> args(all.begin() + 1, all.end());
    if (sameWord(all[0], "open")) {
        // Open gets the raw text after the verb, because splitting into words would break a quoted
        // path with spaces. With two leading spaces, "open" starts at 2 and the rest at 6.
        size_t verbEnd = static_cast<size_t>(all[0].data() - command.data()) + all[0].size();
        return openCommand(command.substr(verbEnd));
    }
    if (sameWord(all[0], "play"))
        return playCommand(args, callback);
    if (sameWord(all[0], "stop"))
        return stopCommand(args);
    if (sameWord(all[0], "close"))
        return closeCommand(args);
    return MCIERR_UNRECOGNIZED_COMMAND;
}

} // namespace

void pollMusic()
{
    // The backend is asked only while a play is under way, so further pumps after the end change
    // nothing.
    if (!sequencer || !sequencer->playing || !audioBackend().tuneFinished())
        return;
    sequencer->playing = false;
    sequencer->atEnd = true;
    notify(*sequencer, MCI_NOTIFY_SUCCESSFUL);
}

void observeMciCommands(MciObserver watcher)
{
    observer = watcher;
}

void resetMusicDevices()
{
    if (!sequencer)
        return;
    audioBackend().closeTune();
    releaseAudioDevice();
    sequencer.reset();
}

} // namespace wb

MCIERROR mciSendStringA(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback)
{
    if (returnString && returnLength > 0)
        returnString[0] = '\0';
    if (!command)
        return MCIERR_UNRECOGNIZED_COMMAND;
    // The observer runs before the fault check, so it also sees commands that are then made to
    // fail.
    if (wb::observer)
        wb::observer(command, callback);
    if (wb::faultInjected("mciSendStringA"))
        return MCIERR_HARDWARE;
    return wb::runCommand(command, callback);
}
