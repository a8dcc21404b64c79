// The owning variant array keeps copies and deletes what it removes.
#include "foundation/gvvariantarray.h"

#include <gtest/gtest.h>

TEST(VariantArray, StoresIndependentCopiesAndFindsByIdentity)
{
    wxVariant text(wxT("first"), wxT("name"));
    gvVariantArray array;
    array.Add(text);
    array.Add(wxVariant(42L), 2);
    array.Insert(wxVariant(true), 1);
    text = wxT("changed");
    ASSERT_EQ(4u, array.GetCount());
    EXPECT_EQ(wxT("first"), array[0].GetString());
    EXPECT_EQ(wxT("name"), array[0].GetName());
    EXPECT_TRUE(array[1].GetBool());
    EXPECT_EQ(42L, array[2].GetLong());
    EXPECT_EQ(42L, array[3].GetLong());

    // Identity, not equality: the two equal copies are told apart.
    EXPECT_EQ(2, array.Index(array[2]));
    EXPECT_EQ(3, array.Index(array[3], true));
    EXPECT_EQ(wxNOT_FOUND, array.Index(wxVariant(42L)));

    gvVariantArray copy(array);
    copy[0] = wxT("copy's own");
    EXPECT_EQ(wxT("first"), array[0].GetString());
    array.RemoveAt(1, 2);
    ASSERT_EQ(2u, array.GetCount());
    EXPECT_EQ(42L, array[1].GetLong());
    EXPECT_EQ(4u, copy.GetCount());
    copy = array;
    EXPECT_EQ(2u, copy.GetCount());
}
