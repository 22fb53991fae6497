// The arrays inside nodes: the usual editing of a sequence, for pointers (one entry kept in
// place of the storage pointer) and for attributes (always in storage).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "xml/array.h"
#include "xml/nodes.h"

namespace guide::xml {
namespace {

// Copies the entries out through the array's iterators, so one vector comparison checks length,
// order and values together.
template <class T>
std::vector<T> contentsOf(const TXmlArray<T>& array) {
    return std::vector<T>(array.begin(), array.end());
}

// Reads only the values as text; the names are left out because the attributes in the test below
// all carry the same default NameId.
std::vector<std::string> textsOf(const TXmlAttrArray& attrs) {
    std::vector<std::string> texts;
    for (const TXmlAttrData& attr : attrs) {
        texts.push_back(attr.value.ToText());
    }
    return texts;
}

TEST(XmlArray, PointersGrowFromOneInPlaceAndEditLikeASequence) {
    int slots[6] = {};
    TXmlArray<int*> array;
    EXPECT_TRUE(array.empty());
    array.push_back(&slots[0]);
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_EQ(array.front(), &slots[0]);
    array.push_back(&slots[1]);
    // Inserting at both ends of the two entries 0 and 1 gives the slot order 2, 0, 1, 3, so
    // entries must shift without being lost.
    array.insert(array.begin(), &slots[2]);
    array.insert(array.end(), &slots[3]);
    EXPECT_EQ(contentsOf(array), (std::vector<int*>{&slots[2], &slots[0], &slots[1], &slots[3]}));
    array.erase(array.begin() + 1);
    EXPECT_EQ(contentsOf(array), (std::vector<int*>{&slots[2], &slots[1], &slots[3]}));
    EXPECT_EQ(array.back(), &slots[3]);

    TXmlArray<int*> copy(array);
    TXmlArray<int*> single;
    single.push_back(&slots[4]);
    // One side holds three entries and the other a single one kept in place, so swap has to
    // exchange two different representations.
    copy.swap(single);
    EXPECT_EQ(contentsOf(copy), std::vector<int*>{&slots[4]});
    EXPECT_EQ(contentsOf(single), contentsOf(array));
    TXmlArray<int*> moved(std::move(copy));
    EXPECT_EQ(contentsOf(moved), std::vector<int*>{&slots[4]});
    // The moved-from array is read on purpose: a move must leave the source empty, not still
    // holding the pointer.
    EXPECT_TRUE(copy.empty());
    // Erasing the only entry must bring back the empty state, from which push_back works again.
    moved.erase(moved.begin());
    EXPECT_TRUE(moved.empty());
    moved.push_back(&slots[5]);
    EXPECT_EQ(moved[0], &slots[5]);
}

TEST(XmlArray, AttributesKeepTheirValuesThroughGrowthCopiesAndErasure) {
    TXmlAttrArray attrs;
    const std::string longText(100, 'x');
    for (int i = 0; i < 40; ++i) {
        attrs.push_back({NameId(), TXmlValue::String(i % 2 == 0 ? std::to_string(i) : longText)});
    }
    ASSERT_EQ(attrs.size(), 40u);
    EXPECT_EQ(attrs[38].value.ToText(), "38");
    EXPECT_EQ(attrs[39].value.ToText(), longText);
    TXmlAttrArray copy = attrs;
    // Clearing the source shows that the copy holds its own values.
    attrs.clear();
    EXPECT_TRUE(attrs.empty());
    // Index 0 is now the old entry 1, the long text. Inserting at position 1 puts "in" before the
    // old entry 2, and the size is 40 - 1 + 1 = 40.
    copy.erase(copy.begin());
    copy.insert(copy.begin() + 1, {NameId(), TXmlValue::String("in")});
    const std::vector<std::string> texts = textsOf(copy);
    ASSERT_EQ(texts.size(), 40u);
    EXPECT_EQ(texts[0], longText);
    EXPECT_EQ(texts[1], "in");
    EXPECT_EQ(texts[2], "2");
    attrs = std::move(copy);
    EXPECT_EQ(textsOf(attrs), texts);
}

}  // namespace
}  // namespace guide::xml
