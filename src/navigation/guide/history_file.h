// The shown-steps history of one guide: a profile file with one section named by the guide ID
// and one key per shown step (value "1"). Step IDs are compared as Windows compares key names,
// ignoring the case of letters that begin a character of the code page the IDs are written in.
// A history that cannot be written beside the guide (a program in a folder the user cannot
// write) goes to a fallback file in a folder the user can; both are read, so a step shown once
// stays shown wherever it was recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "text/ignore_case.h"

namespace guide::navigation {

class THistoryFile {
  public:
    // A section with more keys than this is cut back to the guide's steps on loading.
    static constexpr std::size_t kCompactionThreshold = 2000;

    // The step IDs are in the code page given: the platform's internal one unless a caller
    // knows better.
    THistoryFile(platform::IProfileFiles& profiles, std::string file, std::string section,
                 platform::codepage::CodePage codePage = platform::codepage::internalCodePage());

    // Writes that the file refuses go to this one instead; its folder is made, with the files
    // service given, when it is first needed. Empty for none.
    void useFallback(std::string fallback, platform::IFiles& files);

    // Reads every key name of the section in both files, however many there are.
    void read();
    const std::string& file() const { return File; }
    const std::string& fallback() const { return Fallback; }
    // Where the last write that succeeded went: file(), fallback(), or empty before any.
    const std::string& writtenTo() const { return WrittenTo; }
    // The key names last read, sorted ignoring letter case, each once (its first spelling).
    const std::vector<std::string>& keys() const { return Keys; }
    bool wasShown(const std::string& stepId) const;
    // Writes the step's key; false when it was not written.
    bool record(const std::string& stepId);
    // Writes the keys of the steps that are not there yet, at once where the store can, so that
    // a long guide is recorded in one pass; the section's other lines stay as they were, and a
    // key the store refuses keeps none of the others out. False when any was not written.
    bool recordAll(const std::vector<std::string>& stepIds);
    // Whether a step ID, trimmed as the guide reads it, can be a key of the history: one with
    // "=" or a line break, or that begins with ";" or "[", would read back as something else, so
    // its step would be shown at every start.
    static bool canHold(std::string_view stepId);
    // More than kCompactionThreshold key lines last read in a file: its section is replaced, in
    // one write, by the keys that are among the given step IDs. False only when a write failed.
    bool compact(const std::vector<std::string>& stepIds);

  private:
    text::LessIgnoreCase less() const { return text::LessIgnoreCase{Lead}; }
    // The write to the file, else to the fallback; notes where it went.
    template <typename Write>
    bool writeEither(const Write& write);
    bool recordAllIn(const std::string& file, const std::vector<std::string>& stepIds);
    bool compactIn(const std::string& file, std::size_t lines,
                   const std::vector<std::string>& stepIds);

    platform::IProfileFiles& Profiles;
    platform::IFiles* FallbackFiles = nullptr;
    std::string File;
    std::string Fallback;
    std::string WrittenTo;
    std::string Section;
    std::vector<std::string> Keys;
    std::size_t LinesRead = 0;
    std::size_t FallbackLinesRead = 0;
    text::LeadBytes Lead;
};

}  // namespace guide::navigation
