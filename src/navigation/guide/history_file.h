// The shown-steps history of one guide: a profile file with one section named by the guide ID
// and one key per shown step (value "1"). Step IDs are compared as Windows compares key names,
// ignoring letter case.
#pragma once

#include <string>
#include <vector>

#include "platform/profile.h"

namespace guide::navigation {

class THistoryFile {
  public:
    // A section with more keys than this is cut back to the guide's steps on loading.
    static constexpr std::size_t kCompactionThreshold = 2000;

    THistoryFile(platform::IProfileFiles& profiles, std::string file, std::string section);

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
    platform::IProfileFiles& profiles_;
    std::string file_;
    std::string section_;
    std::vector<std::string> keys_;
    std::size_t linesRead_ = 0;
};

}  // namespace guide::navigation
