// Every message the model and the parser raise, in one list.
#pragma once

namespace guide::xml::msg {

// Messages without a marker are thrown as they stand. Those with "%s" go through XmlFormat first,
// which fills markers in order, so the wording fixes the order of the arguments.
constexpr const char* kIndexOutOfRange = "Error obtaining the element the list: Index out of range";
constexpr const char* kCharExpected = "Character \"%s\" expected";
constexpr const char* kTextExpected = "Text \"%s\" expected";
constexpr const char* kQuotedExpected = "\"%s\" expected";
// XML forbids a bare "<" in attribute values; it has to be written as an entity.
constexpr const char* kLessInAttribute =
    "Character \"<\" cannot be used in the values of attributes";
constexpr const char* kAttributeValueExpected = "The value of the attribute is expected";
constexpr const char* kLineConstantExpected = "Line constant expected";
constexpr const char* kElementNotCompleted = "The determination of the element is not completed";
constexpr const char* kInvalidElementNameSymbol = "Invalid symbol in the name of the element";
constexpr const char* kNameStart = "Name must start with letter or \" _\"";
// What may follow "&": "#" opens a numeric character reference, and a name picks an entity.
constexpr const char* kEntityExpected = "\"#\" or XML entity symbol name expected";
constexpr const char* kNumberExpected = "Number expected";
constexpr const char* kHexNumberExpected = "Hexadecimal number expected";
constexpr const char* kUnknownEntity = "Unknown XML entity symbol name \"%s\" found";
constexpr const char* kEncodingNotSupported = "Encoding \"%s\" is not supported";
// Our own limits on hostile input.
constexpr const char* kNestedTooDeep = "Elements are nested deeper than 1024 levels";
// Takes two arguments, the file and then the reason. XmlFormat's second argument is empty by
// default, which would leave the reason blank.
constexpr const char* kCannotOpenFile = "Cannot open file \"%s\". %s";
constexpr const char* kNotARegularFile = "It is not a regular file";
constexpr const char* kNameNotWritable =
    "The name \"%s\" is not a valid XML name: the text form cannot hold it";
// In XML text the first "?>" ends an instruction and there is no escape for it, so such data would
// be cut short when read back.
constexpr const char* kInstructionDataNotWritable =
    "The data of the processing instruction \"%s\" holds \"?>\": the text form cannot hold it";
constexpr const char* kNotImplementedYet = "%s is not implemented yet";

// Editing and typed access.
constexpr const char* kChildNotFound = "Error: Child node \"%s\" not found";
constexpr const char* kAttributeNotAssigned = "Attribute \"%s\" not assigned";
constexpr const char* kAttributeNotFound = "Attribute \"%s\" not found";
// These numbered markers are not the form XmlFormat looks for. It matches "%" directly followed by
// "s" and would copy this text unchanged.
constexpr const char* kIncorrectChoice =
    "Incorrect value of the attribute \"%0:s\" at element \"%1:s\".\r\nAllowed values are: "
    "\r\n%2:s";
// Path splitting raises this when the last name of a path is not a valid XML name.
constexpr const char* kFeatureNotSupported = "This feature is not supported";
// The quotes around the marker keep an empty value visible, as ''. The next three messages do the
// same.
constexpr const char* kInvalidFloat = "'%s' is not a valid floating point value";
constexpr const char* kInvalidInteger = "'%s' is not a valid integer value";
constexpr const char* kInvalidBoolean = "'%s' is not a valid boolean value";
constexpr const char* kInvalidDateTime = "'%s' is not a valid date and time";
constexpr const char* kInvalidDateEncode = "Invalid argument to date encode";
constexpr const char* kInvalidTimeEncode = "Invalid argument to time encode";
// The binary form.
constexpr const char* kErrorReadingData = "Error reading data";
constexpr const char* kBinaryBadNodeType = "Error of reading binary XML: incorrect node-type";
constexpr const char* kBinaryBadValueType = "Error reading value: incorrect type";
constexpr const char* kBinaryWriteBadNodeType =
    "Error of the record of binary XML: incorrect node-type";
constexpr const char* kUnknownVariantType = "Unknown data type in variant";
// Both markers take names, so this one needs both arguments of XmlFormat.
constexpr const char* kBinarySameHash =
    "The names \"%s\" and \"%s\" have the same hash: the binary form cannot tell them apart";
// Saving.
constexpr const char* kErrorWritingData = "Error writing data";
// The same two arguments as kCannotOpenFile, in the same order: file, then reason.
constexpr const char* kCannotCreateFile = "Cannot create file \"%s\". %s";

}  // namespace guide::xml::msg
