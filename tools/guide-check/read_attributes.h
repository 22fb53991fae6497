// What the program reads of each element of a guide: its attributes and how it reads each value.
// The checks hold a guide to it, and a test holds the schema for editors (docs/guide.xsd) to it.
#pragma once

#include <string_view>
#include <vector>

namespace guide::check {

// How the program reads an attribute (see the readers in the guide format's manual); a file name
// is read as a text is.
enum class TValueKind {
    Text,
    Number,
    Colour,
    Byte,
    FourNumbers,
    Visibility,
    Switch,
    ShowFlag,
    VerAlign,
    HorAlign,
    Container,
    ExecuteTime,
    ExecuteType,
};

struct TAttribute {
    std::string_view name;
    TValueKind kind;
};

using TAttributes = std::vector<TAttribute>;

// The elements the program reads, by the names the guide format gives them (the root of any
// name reads as "Guide", every element of <Forms> as "Form", of <Buttons> as "Button").
const std::vector<std::string_view>& elementsRead();
// The attributes of an element of that name; none for a name it does not read.
const TAttributes& attributesRead(std::string_view element);

}  // namespace guide::check
