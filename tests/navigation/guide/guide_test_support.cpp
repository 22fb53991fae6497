#include "guide_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/codepage.h"

namespace guide::navigation::testing {

std::string msg(const std::string& utf8) {
    return platform::codepage::toInternal(utf8);
}

std::string testData(const std::string& relative) {
    std::ifstream in(std::string(GUIDE_TEST_DATA) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

GuideFixture::GuideFixture(platform::IProfileFiles* profiles) {
    sim.simFiles().addDirectory("C:\\App\\Guide\\Image\\");
    guide_ = std::make_unique<TGuide>(sim.files(), profiles ? *profiles : sim.profiles(),
                                      sim.fontFamilies(), "C:\\App\\", reporter);
    reporter.setLogSink([this](const std::string& text) { logs.push_back(text); });
}

std::string GuideFixture::addGuide(const std::string& leaf, const std::string& text) {
    const std::string name = "C:\\App\\Guide\\" + leaf;
    sim.simFiles().addFile(name, text);
    return name;
}

void GuideFixture::addPictures(const std::vector<std::string>& leaves) {
    for (const std::string& leaf : leaves) {
        sim.simFiles().addFile("C:\\App\\Guide\\Image\\" + leaf, "picture");
    }
}

bool GuideFixture::logged(const std::string& text) const {
    return std::find(logs.begin(), logs.end(), text) != logs.end();
}

std::string guideWithSteps(const std::string& steps, const std::string& id) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Guide ID=\"" + id +
           "\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>" + steps + "</GuideSteps></Guide>";
}

std::vector<std::string> stepIds(const TGuide& guide) {
    std::vector<std::string> ids;
    for (const auto& step : guide.steps()) {
        ids.push_back(step->ID);
    }
    return ids;
}

}  // namespace guide::navigation::testing
