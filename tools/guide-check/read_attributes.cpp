#include "read_attributes.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace guide::check {
namespace {

TAttributes joined(std::initializer_list<TAttributes> parts) {
    TAttributes all;
    for (const TAttributes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const TAttributes kFont{{"FontName", TValueKind::Text},
                        {"FontSize", TValueKind::Number},
                        {"FontColor", TValueKind::Colour}};
const TAttributes kTextArea = joined({kFont,
                                      {{"ExtendRect", TValueKind::FourNumbers},
                                       {"VerAlign", TValueKind::VerAlign},
                                       {"HorAlign", TValueKind::HorAlign}}});
const TAttributes kRoot{{"ID", TValueKind::Text}, {"Keyboard", TValueKind::Switch}};
const TAttributes kForm{{"ID", TValueKind::Text}, {"Inherited", TValueKind::Text}};
const TAttributes kMaskLayer{{"Image", TValueKind::Text}, {"AlphaBlend", TValueKind::Byte}};
const TAttributes kPointer{{"Image", TValueKind::Text},
                           {"ExtendRect", TValueKind::FourNumbers},
                           {"Margins", TValueKind::FourNumbers}};
const TAttributes kMessageBox{{"Image", TValueKind::Text},
                              {"Width", TValueKind::Number},
                              {"Height", TValueKind::Number},
                              {"Margins", TValueKind::FourNumbers}};
const TAttributes kScrollBar{{"ExtendRect", TValueKind::FourNumbers},
                             {"Margins", TValueKind::FourNumbers}};
const TAttributes kProgress = joined({kTextArea, {{"Format", TValueKind::Text}}});
const TAttributes kHighLight = joined({kFont,
                                       {{"Image", TValueKind::Text},
                                        {"AlphaBlend", TValueKind::Byte},
                                        {"ExtendRect", TValueKind::FourNumbers},
                                        {"Margins", TValueKind::FourNumbers},
                                        {"Visible", TValueKind::Visibility}}});
const TAttributes kButton = joined({kFont,
                                    {{"Action", TValueKind::Text},
                                     {"Caption", TValueKind::Text},
                                     {"Image", TValueKind::Text},
                                     {"Container", TValueKind::Container},
                                     {"VerAlign", TValueKind::VerAlign},
                                     {"HorAlign", TValueKind::HorAlign},
                                     {"x", TValueKind::Number},
                                     {"y", TValueKind::Number},
                                     {"Width", TValueKind::Number},
                                     {"Height", TValueKind::Number}}});
const TAttributes kStep{{"ID", TValueKind::Text},
                        {"FormID", TValueKind::Text},
                        {"ShowFlag", TValueKind::ShowFlag},
                        {"DesktopIcoNav", TValueKind::Text},
                        {"FindPath", TValueKind::Text},
                        {"MenuPath", TValueKind::Text},
                        {"LightArea", TValueKind::FourNumbers},
                        {"VerAlign", TValueKind::VerAlign},
                        {"HorAlign", TValueKind::HorAlign},
                        {"FunCaption", TValueKind::Text},
                        {"ExecuteTime", TValueKind::ExecuteTime},
                        {"ExecuteType", TValueKind::ExecuteType},
                        {"FuncCode", TValueKind::Text},
                        {"RunParams", TValueKind::Text}};
const TAttributes kContent{{"Title", TValueKind::Text}, {"URL", TValueKind::Text}};

const TAttributes kNone{};

const std::vector<std::pair<std::string_view, const TAttributes*>>& elementTable() {
    static const std::vector<std::pair<std::string_view, const TAttributes*>> table{
        {"Guide", &kRoot},          {"Forms", &kNone},
        {"GuideSteps", &kNone},     {"Form", &kForm},
        {"Step", &kStep},           {"MaskLayer", &kMaskLayer},
        {"Pointer", &kPointer},     {"MessageBox", &kMessageBox},
        {"HighLight", &kHighLight}, {"Title", &kTextArea},
        {"Message", &kTextArea},    {"ScrollBar", &kScrollBar},
        {"Progress", &kProgress},   {"Buttons", &kFont},
        {"Button", &kButton},       {"Content", &kContent},
    };
    return table;
}

}  // namespace

const std::vector<std::string_view>& elementsRead() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto& entry : elementTable()) {
            all.push_back(entry.first);
        }
        return all;
    }();
    return names;
}

const TAttributes& attributesRead(std::string_view element) {
    const auto& table = elementTable();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const auto& entry) { return entry.first == element; });
    return it == table.end() ? kNone : *it->second;
}

}  // namespace guide::check
