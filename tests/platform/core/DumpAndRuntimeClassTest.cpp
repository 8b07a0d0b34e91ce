// The diagnostic dump and the run-time class records.
#include "platform/core/cstring.h"
#include "platform/core/dump.h"
#include "platform/core/file.h"
#include "platform/core/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Checks the text that a CDumpContext builds in a string and the class records reached through
// RUNTIME_CLASS, using a three-level chain of CObject subclasses. The middle level declares
// dynamic creation, while the levels above and below it declare run-time identity alone, so the
// tests can tell the two declarations apart. A dumped object starts with a header naming its
// actual class, followed by whatever an override adds. The name look-up and the walk of the class
// list depend on the macros at file scope having made these classes known.
class CFoo : public CObject {
    DECLARE_DYNAMIC(CFoo)
};
IMPLEMENT_DYNAMIC(CFoo, CObject)

class CFooLeaf : public CFoo {
    DECLARE_DYNCREATE(CFooLeaf)
public:
    int m_nValue = 7;
    // The base call comes first so that the header stands before the value. The name in the header
    // follows the object's real class: a CFooLeafNoCreate, which has no Dump of its own, gives "a
    // CFooLeafNoCreate: value 7".
    void Dump(CDumpContext& dc) const override {
        CFoo::Dump(dc);
        dc << "value " << m_nValue;
    }
};
IMPLEMENT_DYNCREATE(CFooLeaf, CFoo)

class CFooLeafNoCreate : public CFooLeaf {
    // Declares identity without creation below a creatable base, to prove that CreateObject gives
    // null here and does not build a CFooLeaf instead.
    DECLARE_DYNAMIC(CFooLeafNoCreate)
};
IMPLEMENT_DYNAMIC(CFooLeafNoCreate, CFooLeaf)

namespace {
// The context writes through the address of out, and out is read while dc still exists, so
// inserted text has to arrive without a flush or a close.
template <class T> std::string Dumped(const T& value) {
    std::string out;
    CDumpContext dc(&out);
    dc << value;
    return out;
}
} // namespace

TEST(DumpContext, WritesTextAndNumbers) {
    EXPECT_EQ(Dumped("text"), "text");
    EXPECT_EQ(Dumped(static_cast<LPCSTR>(nullptr)), "(null)");
    // Both sides carry the length 3, so output that stopped at the embedded null would fail as
    // "a".
    EXPECT_EQ(Dumped(CString(std::string_view("a\0b", 3))), std::string("a\0b", 3));
    EXPECT_EQ(Dumped('x'), "x");
    EXPECT_EQ(Dumped(-42), "-42");
    // This is above the largest 32-bit int, 2147483647, so passing it through a signed int would
    // print a negative number.
    EXPECT_EQ(Dumped(4000000000u), "4000000000");
    EXPECT_EQ(Dumped(-5000000000L), "-5000000000");
    EXPECT_EQ(Dumped(18000000000000000000UL), "18000000000000000000");
    EXPECT_EQ(Dumped(static_cast<short>(-3)), "-3");
    EXPECT_EQ(Dumped(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(Dumped(static_cast<BOOL>(TRUE)), "1");
    EXPECT_EQ(Dumped(reinterpret_cast<const void*>(0x1234ABCD)), "$1234ABCD");

    std::string out;
    CDumpContext dc(&out);
    dc << "level " << 2 << ", " << CString("name") << '\n';
    EXPECT_EQ(out, "level 2, name\n");
}

TEST(DumpContext, ObjectsDumpThemselves) {
    CFoo foo;
    EXPECT_EQ(Dumped(foo), "a CFoo: ");
    EXPECT_EQ(Dumped(static_cast<const CObject*>(&foo)), "a CFoo: ");
    EXPECT_EQ(Dumped(static_cast<const CObject*>(nullptr)), "NULL");
    CFooLeaf leaf;
    EXPECT_EQ(Dumped(leaf), "a CFooLeaf: value 7");
    CFooLeafNoCreate deeper;
    EXPECT_EQ(Dumped(deeper), "a CFooLeafNoCreate: value 7");
}

TEST(RuntimeClass, KnowsNameBaseAndKind) {
    const CRuntimeClass* leaf = RUNTIME_CLASS(CFooLeaf);
    EXPECT_STREQ(leaf->m_lpszClassName, "CFooLeaf");
    EXPECT_EQ(leaf->m_pBaseClass, RUNTIME_CLASS(CFoo));
    EXPECT_EQ(RUNTIME_CLASS(CFoo)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
    EXPECT_EQ(leaf->m_nObjectSize, static_cast<int>(sizeof(CFooLeaf)));

    CFooLeafNoCreate deeper;
    const CObject& asObject = deeper;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(CFooLeafNoCreate));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CFooLeafNoCreate)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CFooLeaf)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CFoo)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
    CFoo foo;
    // The test of kind climbs from the object's class towards CObject, so a base object is not of
    // a derived kind.
    EXPECT_FALSE(foo.IsKindOf(RUNTIME_CLASS(CFooLeaf)));
    EXPECT_TRUE(RUNTIME_CLASS(CStdioFile)->IsDerivedFrom(RUNTIME_CLASS(CFile)));
    EXPECT_FALSE(RUNTIME_CLASS(CFile)->IsDerivedFrom(RUNTIME_CLASS(CStdioFile)));
    EXPECT_TRUE(RUNTIME_CLASS(CFileException)->IsDerivedFrom(RUNTIME_CLASS(CException)));
}

TEST(RuntimeClass, CreatesOnlyWhatDeclaresCreation) {
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CFooLeaf)->CreateObject());
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CFooLeaf));
    EXPECT_EQ(static_cast<CFooLeaf*>(made.get())->m_nValue, 7);
    EXPECT_EQ(RUNTIME_CLASS(CFooLeafNoCreate)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CFoo)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

TEST(RuntimeClass, FindsClassesByName) {
    EXPECT_EQ(AfxFindRuntimeClass("CFooLeaf"), RUNTIME_CLASS(CFooLeaf));
    EXPECT_EQ(AfxFindRuntimeClass("CFoo"), RUNTIME_CLASS(CFoo));
    EXPECT_EQ(AfxFindRuntimeClass("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(AfxFindRuntimeClass("CStdioFile"), RUNTIME_CLASS(CStdioFile));
    EXPECT_EQ(AfxFindRuntimeClass("CNoSuchClass"), nullptr);
    EXPECT_EQ(AfxFindRuntimeClass(nullptr), nullptr);
    // Counts matches instead of stopping at the first, so a class linked in twice gives 2 and a
    // missing one gives 0.
    int seen = 0;
    for (const CRuntimeClass* c = AfxFirstRuntimeClass(); c != nullptr; c = c->m_pNextClass)
        seen += c == RUNTIME_CLASS(CFooLeafNoCreate);
    EXPECT_EQ(seen, 1);
}
