// Guides broken the ways authors break them: each gets a problem that names the fault, its value
// and its place, a truthful count and the exit code (0 none, 2 loads with problems, 1 does not
// load).
#include "guide_check.h"

#include "check_platform.h"
#include "image/fixture.h"
#include "navigation/guide/control_tree.h"
#include "support/scratch_folder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace guide::check {
namespace {

test::TToolRun check(const std::vector<std::string>& args) {
    return test::runTool(runGuideCheck, args);
}

int problemLines(const std::string& out) {
    int count = 0;
    for (std::size_t at = out.find(": problem: "); at != std::string::npos;
         at = out.find(": problem: ", at + 1)) {
        ++count;
    }
    return count;
}

// One form F with a message box picture named by the test, then the steps.
std::string guideWith(const std::string& formBody, const std::string& steps) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Guide ID=\"G\">\n"
           "  <Forms>\n"
           "    <Form ID=\"F\">\n" +
           formBody +
           "    </Form>\n"
           "  </Forms>\n"
           "  <GuideSteps>\n" +
           steps +
           "  </GuideSteps>\n"
           "</Guide>\n";
}

const std::string kStep =
    "    <Step ID=\"S\" FormID=\"F\"><Content Title=\"T\">x</Content></Step>\n";

// A message box picture: opaque without border, a border without content markers, or sound.
std::vector<std::string> boxPicture(const std::string& kind) {
    if (kind == "opaque") {
        return image::test::filled(8, 8, 'r');
    }
    if (kind == "no content") {
        return {"...#...", ".rrrrr.", ".rgggr.", "#rgggr.", ".rgggr.", ".rrrrr.", "......."};
    }
    return {"...#...", ".rrrrr.", ".rgggr#", "#rgggr#", ".rgggr#", ".rrrrr.", "..###.."};
}

TEST(GuideCheckBrokenGuides, EachFaultIsNamedWithItsValueAndPlace) {
    struct Case {
        const char* what;
        std::string guide;
        std::vector<std::string> saying;
        int problems;
        int exitCode;
    };
    const Case cases[] = {
        {"a correct guide", guideWith("      <MessageBox Image=\"box.png\"/>\n", kStep), {}, 0, 0},
        {"a misspelt picture",
         guideWith("      <MessageBox Image=\"h4boxx.png\"/>\n", kStep),
         {"G.xml:5:7: problem: the picture of <MessageBox> of form F, \"h4boxx.png\", is not found",
          "MessageBox.png instead"},
         1,
         2},
        {"a picture without its border",
         guideWith("      <MessageBox Image=\"opaque.png\"/>\n", kStep),
         {"G.xml:5:7: problem: the picture of <MessageBox> of form F",
          "opaque.png is no sound nine-patch: its top-left pixel is not clear (alpha 255)"},
         1,
         2},
        {"a nine-patch that marks no content",
         guideWith("      <MessageBox Image=\"nocontent.png\"/>\n", kStep),
         {"nocontent.png is no sound nine-patch: the bottom row (row 6) marks no content area",
          "nocontent.png is no sound nine-patch: the right column (column 6) marks no content"},
         2,
         2},
        {"GBK bytes in a file declared UTF-8",
         guideWith("",
                   "    <Step ID=\"S\" FormID=\"F\"><Content>\xCB\xCE\xCC\xE5</Content></Step>\n"),
         {"G.xml:8:38: problem: bytes that are not valid in the encoding the file declares begin "
          "at offset 157 (line 8): the program shows them as \"?\"; the file is saved in GBK: "
          "declare encoding=\"GBK\""},
         1,
         2},
        {"UTF-8 bytes in a file declared GBK, which all pair into other characters",
         "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Guide ID=\"G\"><Forms><Form ID=\"F\"/>"
         "</Forms><GuideSteps>\n<Step ID=\"S\" FormID=\"F\" "
         "DesktopIcoNav=\"\xE7\xBD\x91\xE7\xBB\x9C\"/>"
         "</GuideSteps></Guide>\n",
         {"G.xml:3:40: problem: the characters from offset 132 (line 3) on decode in the declared "
          "encoding, but as other characters than were written: a desktop icon's caption then "
          "matches no icon; the file is saved in UTF-8: declare encoding=\"UTF-8\""},
         1,
         2},
        {"a malformed file",
         guideWith("      <MessageBox Image=box.png/>\n", kStep),
         {"G.xml:5:25: problem: the guide does not load: ", ":Line constant expected"},
         1,
         1},
        {"an unknown FormID",
         guideWith("", "    <Step ID=\"S\" FormID=\"Frm\"/>\n"),
         {"G.xml:8:5: problem: step S names the FormID \"Frm\", which no form has (the forms "
          "are: F); the guide does not load"},
         1,
         1},
        {"stray text among the buttons and in a step",
         guideWith("      <Buttons>Next<Button Action=\"ACNext\"/></Buttons>\n",
                   "    <Step ID=\"S\" FormID=\"F\">Hello</Step>\n"),
         {"G.xml:5:16: problem: text stands in <Buttons>, where only elements belong (\"Next\"): "
          "the program ignores it; a button is a <Button> element",
          "G.xml:9:29: problem: text stands in <Step>, where only elements belong (\"Hello\"): "
          "the program ignores it; a step's message belongs inside <Content>"},
         2,
         2},
        {"a font that is not installed",
         guideWith("      <MessageBox><Message FontName=\"NoSuchFontAnywhere\"/></MessageBox>\n",
                   kStep),
         {"G.xml:5:19: problem: the font \"NoSuchFontAnywhere\" is not installed"},
         1,
         2},
        {"a form inheriting from a later one",
         "<Guide ID=\"G\"><Forms><Form ID=\"A\" Inherited=\"B\"/><Form ID=\"B\"/></Forms>"
         "<GuideSteps><Step ID=\"S\" FormID=\"A\"/></GuideSteps></Guide>",
         {"G.xml:1:22: problem: form A inherits from \"B\", which no form before it is"},
         1,
         2},
        {"a text that needs the scroll bar, which is no problem",
         guideWith("      <MessageBox Image=\"box.png\"/>\n",
                   "    <Step ID=\"S\" FormID=\"F\"><Content>" + std::string(1000, 'x') +
                       "</Content></Step>\n"),
         {"G.xml: info: the text of step S (1000 bytes) needs the scroll bar in its message box"},
         0,
         0},
        {"a misspelt attribute and element, and a second message box",
         guideWith("      <MessageBox><Title FontColour=\"$102030\"/><Titel/></MessageBox>\n"
                   "      <MessageBox/>\n",
                   "    <Step ID=\"S\" FormID=\"F\" Showflag=\"1\"/>\n"),
         {"G.xml:5:19: problem: <Title> of form F has no attribute FontColour; the program "
          "ignores it (did you mean FontColor?)",
          "G.xml:5:48: problem: <Titel> in <MessageBox> of form F is no element the program "
          "reads; it ignores it (did you mean <Title>?)",
          "G.xml:6:7: problem: a second <MessageBox> in <Form> of form F: the program reads "
          "only the first one",
          "G.xml:10:5: problem: <Step> S has no attribute Showflag; the program ignores it (did "
          "you mean ShowFlag?)"},
         4,
         2},
        {"values the program cannot read",
         guideWith("      <Buttons><Button Container=\"RCMessageBox\" x=\"-1b\" "
                   "FontColor=\"#FFFFFF\"/></Buttons>\n"
                   "      <HighLight ExtendRect=\"-4 ,-4,4,4,9\" Visible=\"yes\" "
                   "AlphaBlend=\"300\"/>\n",
                   "    <Step ID=\"S\" FormID=\"F\" ShowFlag=\"7\" VerAlign=\"Middle\"/>\n"),
         {"Container=\"RCMessageBox\" of <Button> of form F is none of RCForm, RCMsgBox and "
          "RCMsgArea; the program ignores it (did you mean RCMsgBox?)",
          "x=\"-1b\" of <Button> of form F is no whole number; the program ignores it",
          "FontColor=\"#FFFFFF\" of <Button> of form F is no colour number",
          "ExtendRect=\"-4 ,-4,4,4,9\" of <HighLight> of form F has \"-4 \" as its number 1, "
          "which is none (a blank after a number makes it none); the program takes 0 for it, and "
          "has more than four numbers; the program reads the first four",
          "Visible=\"yes\" of <HighLight> of form F is neither 1 or true (on) nor 0 or false "
          "(off); the program hides the frame",
          "AlphaBlend=\"300\" of <HighLight> of form F is not from 0 to 255; the program keeps "
          "its low 8 bits (44)",
          "G.xml:10:5: problem: ShowFlag=\"7\" of <Step> S is none of 0 (show once), 1 (show "
          "every time) and 2 (show once, when its control is found); the program shows the step "
          "once, as with 0",
          "VerAlign=\"Middle\" of <Step> S is none of VATop, VAMid and VABottom"},
         8,
         2},
        {"forms and steps the program skips, and an ID twice",
         "<Guide ID=\"G\"><Forms><Form ID=\"F\"/><Form ID=\"F\"/><Form/></Forms>\n"
         "<GuideSteps><Step ID=\"S\" FormID=\"F\"/><Step ID=\"s\" FormID=\"F\"/>"
         "<Stpe ID=\"T\" FormID=\"F\"/></GuideSteps>\n<GuideSteps/></Guide>",
         {"G.xml:1:36: problem: form F is defined again (first on line 1): the program uses the "
          "first one only",
          "G.xml:1:50: problem: <Form> in <Forms> has no ID: the program skips it",
          "G.xml:2:38: problem: step s has the ID of step S on line 2 (the history compares IDs "
          "without letter case): once one is recorded, both count as shown",
          "G.xml:2:63: problem: <Stpe> in <GuideSteps> is no step; the program ignores it (did "
          "you mean <Step>?)",
          "G.xml:3:1: problem: a second <GuideSteps> in <Guide>: the program reads only the first "
          "one"},
         5,
         2},
        {"a keyboard switch that is neither on nor off, beside a schema's attributes",
         "<Guide ID=\"G\" Keyboard=\"yes\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"guide.xsd\"><Forms><Form ID=\"F\"/></Forms>"
         "<GuideSteps><Step ID=\"S\" FormID=\"F\"/></GuideSteps></Guide>",
         {"G.xml:1:1: problem: Keyboard=\"yes\" of <Guide> G is neither 1 or true (on) nor 0 or "
          "false (off); the keys stay off"},
         1,
         2},
        {"every step shown before",
         guideWith("", "    <Step ID=\"Seen\" FormID=\"F\"/>\n"),
         {"G.xml: problem: no step is left to show"},
         1,
         1},
    };
    test::ScratchFolder scratch;
    scratch.write("box.png", image::test::fileOf(boxPicture("sound")));
    scratch.write("opaque.png", image::test::fileOf(boxPicture("opaque")));
    scratch.write("nocontent.png", image::test::fileOf(boxPicture("no content")));
    const std::string history = scratch.write("H.His", "[G]\r\nSeen=1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TToolRun run = check({scratch.write("G.xml", c.guide), "--history", history});
        for (const std::string& words : c.saying) {
            EXPECT_NE(run.out.find(words), std::string::npos) << words << "\n" << run.out;
        }
        EXPECT_EQ(problemLines(run.out), c.problems) << run.out;
        EXPECT_NE(run.out.find("problems: " + std::to_string(c.problems) + "\n"), std::string::npos)
            << run.out;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    }
}

// The parser names what it expected where it stopped; the hint names what the author got wrong.
TEST(GuideCheckBrokenGuides, AFileThatIsNotWellFormedGetsAHintBesideTheParsersMessage) {
    struct Case {
        const char* what;
        std::string steps;
        std::string saying;
    };
    const Case cases[] = {
        {"a misspelt end tag, after Chinese text on its line",
         "    <Step ID=\"S\" FormID=\"F\"><Content Title=\"\xE6\xA0\x87\xE9\xA2\x98\">x</Contnet>"
         "</Step>\n",
         ":Text \"ent\" expected (</Contnet> stands where <Content> (opened on line 8) is open: "
         "correct the end tag's name, or close <Content> before it)"},
        {"an element left open", "    <Step ID=\"S\" FormID=\"F\">\n",
         "(</GuideSteps> stands where <Step> (opened on line 8) is open"},
        {"a value without quotes", "    <Step ID=\"S\" FormID=\"F\" ShowFlag=1/>\n",
         ":Line constant expected (an attribute's value must stand in quotes: Name=\"value\")"},
        {"a value without its closing quote", "    <Step ID=\"S\" FormID=\"F\" ShowFlag=\"1/>\n",
         "(an attribute's value lacks its closing quote, or holds a \"<\" (write it as &lt;))"},
        {"a bare ampersand and an entity of HTML",
         "    <Step ID=\"S\" FormID=\"F\"><Content>a & b</Content></Step>\n",
         "write a \"&\" of the text as &amp;)"},
        {"an entity of HTML",
         "    <Step ID=\"S\" FormID=\"F\"><Content>a&nbsp;b</Content></Step>\n",
         ":Unknown XML entity symbol name \"nbsp\" found (XML knows only &amp;, &lt;, &gt;, "
         "&quot;, &apos; and &#number;"},
        {"a bare less-than sign",
         "    <Step ID=\"S\" FormID=\"F\"><Content>1 < 2</Content></Step>\n",
         "(write a \"<\" of the text as &lt;)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder scratch;
        const test::TToolRun run = check({scratch.write("G.xml", guideWith("", c.steps))});
        EXPECT_NE(run.out.find(c.saying), std::string::npos) << run.out;
        EXPECT_EQ(problemLines(run.out), 1) << run.out;
        EXPECT_EQ(run.exitCode, 1);
    }
    test::ScratchFolder scratch;
    const std::string unclosed = guideWith("", kStep);
    const test::TToolRun run =
        check({scratch.write("G.xml", unclosed.substr(0, unclosed.rfind("</Guide>")))});
    EXPECT_NE(run.out.find("(the file ends while <Guide> (opened on line 2) is open: its end tag "
                           "</Guide> is missing)"),
              std::string::npos)
        << run.out;
}

// The nine-patch at twice the size that is drawn of it: each pixel inside its border twice over
// both ways but the last column and row, which are never drawn, and its markers with them.
std::vector<std::string> doubled(const std::vector<std::string>& rows) {
    auto widen = [](const std::string& row) {
        std::string wide(1, row.front());
        for (std::size_t i = 1; i + 2 < row.size(); ++i) {
            wide += std::string(2, row[i]);
        }
        return wide + row.substr(row.size() - 2);
    };
    std::vector<std::string> tall{widen(rows.front())};
    for (std::size_t i = 1; i + 2 < rows.size(); ++i) {
        tall.push_back(widen(rows[i]));
        tall.push_back(widen(rows[i]));
    }
    tall.push_back(widen(rows[rows.size() - 2]));
    tall.push_back(widen(rows.back()));
    return tall;
}

TEST(GuideCheckBrokenGuides, AHighDensityPictureBesideAPictureIsCheckedToo) {
    struct Case {
        const char* what;
        std::string dense;  // the bytes of box@2x.png; empty: none
        std::vector<std::string> saying;
        int problems;
    };
    const std::string sound = image::test::fileOf(boxPicture("sound"));
    const Case cases[] = {
        {"none", "", {}, 0},
        {"a sound double", image::test::fileOf(doubled(boxPicture("sound"))), {}, 0},
        {"one of the usual size",
         sound,
         {"G.xml:5:7: problem: the picture of <MessageBox> of form F", "box.png has beside it",
          "box@2x.png, which is 7 x 7 pixels, where twice what is drawn of the usual one asks for "
          "11 x 11"},
         1},
        {"one without markers",
         image::test::fileOf(image::test::filled(11, 11, 'r')),
         {"box@2x.png, which is no sound nine-patch: its top-left pixel is not clear",
          "box@2x.png, which is no nine-patch, as it is"},
         2},
        {"one that is no picture",
         "not a picture",
         {"box@2x.png, which cannot be read as a picture: from 200 % on the program scales the "
          "usual one instead"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder scratch;
        scratch.write("box.png", sound);
        if (!c.dense.empty()) {
            scratch.write("box@2x.png", c.dense);
        }
        const test::TToolRun run = check(
            {scratch.write("G.xml", guideWith("      <MessageBox Image=\"box.png\"/>\n", kStep))});
        for (const std::string& words : c.saying) {
            EXPECT_NE(run.out.find(words), std::string::npos) << words << "\n" << run.out;
        }
        EXPECT_EQ(problemLines(run.out), c.problems) << run.out;
    }
}

// A FindPath typo is caught before the guide runs, against the host's windows as saved.
TEST(GuideCheckBrokenGuides, AFindPathThatNamesNoControlOfTheSavedTree) {
    navigation::TControlNode form{"Form1", "TForm1", 100, 100, 640, 480, {}};
    navigation::TControlNode panel{"Panel1", "TPanel", 100, 130, 640, 300, {}};
    panel.Children.push_back({"Button1", "TButton", 110, 140, 75, 25, {}});
    panel.Children.push_back({"Edit1", "TEdit", 200, 140, 120, 21, {}});
    form.Children.push_back(panel);
    test::ScratchFolder scratch;
    const std::string tree = scratch.write("Host.xml", navigation::writeControlTree({form}));
    const std::string guide = scratch.write(
        "G.xml", guideWith("",
                           "    <Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Buton1\"/>\n"
                           "    <Step ID=\"B\" FormID=\"F\" FindPath=\"Form1,Panel1,Edit1\"/>\n"
                           "    <Step ID=\"C\" FormID=\"F\" FindPath=\"Frm1,Button1\"/>\n"));
    const test::TToolRun run = check({guide, "--controls", tree});
    EXPECT_NE(run.out.find("G.xml:8:5: problem: the FindPath \"Form1,Buton1\" of step A names no "
                           "control of form Form1: none is named \"Buton1\" (nearest names: "
                           "Button1); the program shows the step without a target"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("G.xml:10:5: problem: the FindPath \"Frm1,Button1\" of step C names no "
                           "form of the host: no form is named \"Frm1\" (nearest names: Form1)"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(problemLines(run.out), 2) << run.out;
    EXPECT_EQ(run.exitCode, 2);

    const test::TToolRun unreadable = check({guide, "--controls", scratch.pathOf("none.xml")});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_NE(unreadable.err.find("cannot be read"), std::string::npos);
}

TEST(GuideCheckBrokenGuides, TheCommandLine) {
    test::TToolRun run = check({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("usage: guide-check", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"G.xml", "--frobnicate"}, {"G.xml", "--history"}, {"A.xml", "B.xml"}, {}}) {
        run = check(wrong);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("usage: guide-check"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace guide::check
