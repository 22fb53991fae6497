// The loaded guide, with no window: the faces and steps of a guide file, its history file, the
// names of its files, and the operations that load it, each with its reports.
//
// What it needs: the file service (guide files, pictures it resolves), the profile files (the
// history), the installed font families (the font check) and a reporter (LastError and the log
// sink). It has no window and no timer, so a tool or a test uses it on its own; the navigation
// object owns one and hands its records to the overlay.
//
// The operations:
//  - parseConfig(dir, file): loads the faces of the guide file, then its steps (loadSteps). A
//    directory that does not exist keeps the guide loaded before; any other failure leaves no
//    face and no step. An XML error is reported as "解析文件错误:" + its message.
//  - loadSteps(dir, file, count): reads the file and loads the steps of its text (the directory
//    is not used).
//  - loadStepsXml(xml, count): appends the steps to show to steps() and counts those that are
//    not shown every time; none counted adds nothing. An XML error reaches the caller. A step
//    whose ID the history cannot hold (THistoryFile::canHold) is reported. Only the load of the
//    guide file itself compacts a long history.
//  - findFace(id): the first face whose ID is exactly id.
//  - markShown(all, current): records every step, or the current one, in the history file; one
//    that cannot be written beside the guide goes to "Vorn Guide" in the user's local
//    application data folder, and the log says so. Loading reads both.
//  - clearSteps(), clearFaces(): free the records, last first.
//
// Which steps are shown, and why the others are left out, is decided here only: stepOutcomes()
// gives the fate of every child of "GuideSteps" of the last load, in document order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "navigation/guide/config_records.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/guide/history_file.h"
#include "navigation/guide/reporter.h"
#include "navigation/guide/steps_records.h"
#include "platform/files.h"
#include "platform/font_families.h"
#include "platform/profile.h"
#include "xml/xml.h"

namespace guide::navigation {

// What became of one child of "GuideSteps".
enum class TStepFate {
    Kept,               // in steps()
    NoStep,             // an element that is not named "Step"
    WithoutId,          // a "Step" without "ID"
    TargetNotFound,     // ShowFlag 2 and its target was not found while loading
    ShownBefore,        // in the history
    NothingLeftToShow,  // shown every time, but no other step was left, so none is loaded
    NotLoaded,          // the load failed before or at it
};

struct TStepOutcome {
    std::string ElementName;
    std::string ID;  // empty for NoStep and WithoutId
    TStepFate Fate = TStepFate::Kept;
    friend bool operator==(const TStepOutcome&, const TStepOutcome&) = default;
};

std::ostream& operator<<(std::ostream& out, TStepFate fate);
std::ostream& operator<<(std::ostream& out, const TStepOutcome& v);

class TGuide {
  public:
    using TFaces = std::vector<std::unique_ptr<TFaceConfig>>;
    using TSteps = std::vector<std::unique_ptr<TStepsCfg>>;
    // Whether the target of a ShowFlag 2 step can be found while loading; without a probe none
    // can be.
    using TTargetProbe = std::function<bool(const TStepsCfg& step)>;

    // appDir is the program's folder, ending with a backslash. The services and the reporter
    // outlive the guide.
    TGuide(platform::IFiles& files, platform::IProfileFiles& profiles,
           const platform::IFontFamilies& fonts, std::string appDir, TReporter& reporter);
    TGuide(const TGuide&) = delete;
    TGuide& operator=(const TGuide&) = delete;

    bool parseConfig(const std::string& dir, const std::string& file);
    bool loadSteps(const std::string& dir, const std::string& file, std::int32_t& count);
    bool loadStepsXml(const std::string& xml, std::int32_t& count);
    const TFaceConfig* findFace(const std::string& id) const;
    // current may be none; with all false nothing is written then.
    void markShown(bool all, const TStepsCfg* current);
    void clearSteps();
    void clearFaces();

    // The default face: the pictures below the program's folder, the default font.
    void setDefaultFace(TContentCfg& face) const;
    // The "MaskLayer", "Pointer", "MessageBox" and "HighLight" children of the element.
    void readFaceElements(const xml::XmlNodePtr& element, const std::string& dir,
                          TContentCfg& face) const;
    TGuideElementReader elementReader() const;

    // On by default; a caller that must write nothing of its own (guide-check) turns it off.
    void keepHistoryFallback(bool on) { HistoryFallback = on; }

    void setTargetProbe(TTargetProbe probe) { TargetProbe = std::move(probe); }
    // Called whenever the steps are about to be freed (they can still be read), so that nothing
    // keeps pointing at a freed step.
    void setOnStepsFreed(std::function<void()> handler) { OnStepsFreed = std::move(handler); }

    const std::string& appDir() const { return AppDir; }
    const TFaces& faces() const { return Faces; }
    const TSteps& steps() const { return Steps; }
    const std::string& guideId() const { return GuideID; }
    // A host that shows its own texts over a form runs no guide of a file.
    void forgetGuideId() { GuideID.clear(); }
    const std::string& configFile() const { return ConfigFile; }
    const std::string& configDir() const { return ConfigDir; }
    const std::string& historyFile() const { return HistoryFile; }
    const std::vector<TStepOutcome>& stepOutcomes() const { return Outcomes; }
    // How many steps a run of the loaded guide shows, from the step start begins with.
    std::int32_t stepsOfRun() const;
    // Whether the guide's root asks for the keyboard ("Keyboard" = "1" or "true"); off otherwise.
    bool keyboard() const { return Keyboard; }

  private:
    bool loadGuideFile(const std::string& directory, const std::string& file,
                       xml::XmlNodePtr& root);
    void readForms(const TGuideElementReader& reader, const xml::XmlNodePtr& forms,
                   const std::string& directory, const TContentCfg& defaults);
    std::string readGuideText(const std::string& file) const;
    // wholeGuide: the steps are those of the guide file itself, against which a long history
    // is compacted.
    bool loadStepsText(const std::string& text, std::int32_t& count, bool wholeGuide);
    bool readSteps(const xml::XmlNodePtr& guideSteps, THistoryFile& history,
                   std::vector<std::string>& seen, std::int32_t& count);
    bool readStep(const TGuideElementReader& reader, const xml::XmlNodePtr& element,
                  TStepsCfg& step);
    // Every child of "GuideSteps" from the index on is listed as not loaded (or as no step).
    void noteNotLoaded(const xml::XmlNodePtr& guideSteps, std::int32_t from);
    std::string effectiveHistoryFile() const;
    // The history of the file, with its fallback in the user's local application data folder.
    THistoryFile historyOf(const std::string& file) const;
    // Logs a write that failed, or one that went to the fallback.
    void reportHistoryWrite(const THistoryFile& history, bool written);
    void recordShown(THistoryFile& history, const std::string& stepId);
    void freeSteps(std::size_t keep);

    platform::IFiles& Files;
    platform::IProfileFiles& Profiles;
    const platform::IFontFamilies& Fonts;
    TReporter& Reporter;
    TTargetProbe TargetProbe;
    std::function<void()> OnStepsFreed;

    bool HistoryFallback = true;
    std::string AppDir;
    TFaces Faces;
    // The first face of each ID: a chain of forms, each inheriting from the one before, loads
    // in time that grows with the forms, not with their square. Ordered, so that no choice of
    // IDs can make it slow.
    std::map<std::string, const TFaceConfig*, std::less<>> FaceIndex;
    TSteps Steps;
    std::string GuideID;
    std::string ConfigFile;
    std::string ConfigDir;
    std::string HistoryFile;
    bool Keyboard = false;
    std::vector<TStepOutcome> Outcomes;
};

}  // namespace guide::navigation
