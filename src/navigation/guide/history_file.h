// The shown-steps history of one guide: a profile file with one section named by the guide ID
// and one key per shown step (value "1"). Step IDs are compared as Windows compares key names,
// ignoring the case of letters that begin a character of the code page the IDs are written in.
#pragma once

#include <string>
#include <vector>

#include "platform/codepage.h"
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

    // Reads every key name of the section, however many there are.
    void read();
    const std::string& file() const { return file_; }
    // The key names last read, sorted ignoring letter case, each once (its first spelling).
    const std::vector<std::string>& keys() const { return keys_; }
    bool wasShown(const std::string& stepId) const;
    // Writes the step's key; false when it was not written.
    bool record(const std::string& stepId);
    // Writes the keys of the steps that are not there yet in one write of the section, so that
    // a long guide is recorded in one pass. A store that refuses one of them all at once is
    // written key by key, so that one key does not keep the others out. False when any was not
    // written.
    bool recordAll(const std::vector<std::string>& stepIds);
    // More than kCompactionThreshold key lines last read: the section is replaced, in one write, by
    // the keys that are among the given step IDs. False only when that write failed.
    bool compact(const std::vector<std::string>& stepIds);

  private:
    text::LessIgnoreCase less() const { return text::LessIgnoreCase{lead_}; }

    platform::IProfileFiles& profiles_;
    std::string file_;
    std::string section_;
    std::vector<std::string> keys_;
    std::size_t linesRead_ = 0;
    text::LeadBytes lead_;
};

}  // namespace guide::navigation
