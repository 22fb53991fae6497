// Every message the model and the parser raise, in one list.
#pragma once

namespace guide::xml::msg {

constexpr const char* kIndexOutOfRange = "Error obtaining the element the list: Index out of range";
constexpr const char* kCharExpected = "Character \"%s\" expected";
constexpr const char* kTextExpected = "Text \"%s\" expected";
constexpr const char* kQuotedExpected = "\"%s\" expected";
constexpr const char* kLessInAttribute =
    "Character \"<\" cannot be used in the values of attributes";
constexpr const char* kAttributeValueExpected = "The value of the attribute is expected";
constexpr const char* kLineConstantExpected = "Line constant expected";
constexpr const char* kElementNotCompleted = "The determination of the element is not completed";
constexpr const char* kInvalidElementNameSymbol = "Invalid symbol in the name of the element";
constexpr const char* kNameStart = "Name must start with letter or \" _\"";
constexpr const char* kEntityExpected = "\"#\" or XML entity symbol name expected";
constexpr const char* kNumberExpected = "Number expected";
constexpr const char* kHexNumberExpected = "Hexadecimal number expected";
constexpr const char* kUnknownEntity = "Unknown XML entity symbol name \"%s\" found";
constexpr const char* kEncodingNotSupported = "Encoding \"%s\" is not supported";
// Our own limits on hostile input.
constexpr const char* kNestedTooDeep = "Elements are nested deeper than 1024 levels";
constexpr const char* kCannotOpenFile = "Cannot open file \"%s\". %s";
constexpr const char* kNotImplementedYet = "%s is not implemented yet";

}  // namespace guide::xml::msg
