// What the program reads of each element of a guide, and the attributes and values it passes
// over without a word: a misspelt attribute or element (ignored), a choice that is none of its
// names, a number that is none, a ShowFlag that means nothing, a visibility or keyboard switch
// that is neither on nor off. Each finding names the element, its owner, the value and what the
// program does instead.
#pragma once

#include "findings.h"
#include "xml/xml.h"

namespace guide::check {

void attributeProblems(const xml::XmlDocumentPtr& document, TFindings& findings);

}  // namespace guide::check
