/*
 * Exercises clsDialog without opening a real dialog. A fake backend stores each request that
 * ShowOpen or ShowSave builds from the properties, then returns a prepared result or throws. The
 * tests look at both directions: what reaches the request, and what the object's names and error
 * codes become afterwards. parseFilter is tested by itself with a table of filter lists.
 */
#include "tape/clsDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace tape;

// The request is stored before the throw, so a failing dialog is recorded too. An untouched result
// acts as a cancelled dialog: APIReturn and ExtendedError both come out 0.
class FakeBackend : public DialogBackend {
  public:
    DialogResult show(const DialogRequest& request) override {
        requests.push_back(request);
        if (throws) {
            throw std::runtime_error("no dialog");
        }
        return result;
    }
    std::vector<DialogRequest> requests;
    DialogResult result;
    bool throws = false;
};

// A completed dialog: the leading 1 comes back as APIReturn, the final 0 as ExtendedError.
DialogResult chose(Text path, Text title) {
    return {1, std::move(path), std::move(title), 0};
}

TEST(clsDialog, NewObjectIsEmpty) {
    clsDialog dlg;
    EXPECT_EQ(dlg.Filter, U"");
    EXPECT_EQ(dlg.FileName, U"");
    EXPECT_EQ(dlg.FileTitle, U"");
    EXPECT_EQ(dlg.DialogTitle, U"");
    EXPECT_EQ(dlg.DefaultExt, U"");
    EXPECT_EQ(dlg.InitDir, U"");
    EXPECT_EQ(dlg.FilterIndex, 0);
    EXPECT_EQ(dlg.Flags, 0);
    EXPECT_EQ(dlg.MaxFileSize, 0);
    EXPECT_EQ(dlg.hdc, 0);
    EXPECT_EQ(dlg.CancelError, 0);
    EXPECT_EQ(dlg.Action(), 0);
    EXPECT_EQ(dlg.APIReturn(), 0);
    EXPECT_EQ(dlg.ExtendedError(), 0);
}

// MaxFileSize stays 0 here, which selects a buffer of 255 characters: 254 spaces and the closing
// NUL. Properties never set arrive as nullopt, not as empty texts.
TEST(clsDialog, RecordOfTheTapeCommands) {
    FakeBackend backend;
    clsDialog dlg(&backend);
    dlg.InitDir = U"/data";
    dlg.Filter = U"Tabulon (*.tbn|*.tbn";
    dlg.ShowOpen();
    ASSERT_EQ(backend.requests.size(), 1u);
    const DialogRequest& r = backend.requests[0];
    EXPECT_EQ(r.kind, DialogRequest::Kind::Open);
    ASSERT_TRUE(r.filters.has_value());
    EXPECT_EQ(*r.filters, (std::vector<DialogFilter>{{U"Tabulon (*.tbn", U"*.tbn"}}));
    EXPECT_EQ(r.maxFile, 255);
    EXPECT_EQ(r.fileBuffer, Text(254, U' ') + U'\0'); // only spaces in the name box
    EXPECT_EQ(r.fileTitleBuffer, Text(254, U' ') + U'\0');
    EXPECT_EQ(r.initialDir, Text(U"/data"));
    EXPECT_FALSE(r.title.has_value()); // never set: the system's title
    EXPECT_FALSE(r.defaultExt.has_value());
    EXPECT_EQ(r.owner, 0);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.filterIndex, 0);

    // Cancelled: a new object's FileName stays empty.
    EXPECT_EQ(dlg.APIReturn(), 0);
    EXPECT_EQ(dlg.ExtendedError(), 0);
    EXPECT_EQ(dlg.FileName, U"");
}

TEST(clsDialog, EveryPropertyReachesTheRecord) {
    FakeBackend backend;
    clsDialog dlg(&backend);
    dlg.FileName = U"abcdefghijkl";
    dlg.FileTitle = U"ab";
    dlg.DialogTitle = U"";
    dlg.DefaultExt = U"tbn";
    dlg.Flags = 0x1004;
    dlg.FilterIndex = 2;
    dlg.hdc = 77;
    dlg.MaxFileSize = 10;
    dlg.ShowSave();
    // r points into the backend's vector, and the next ShowSave may reallocate it. That is why the
    // second request is fetched anew with at(1) and r is not used after it.
    const DialogRequest& r = backend.requests.at(0);
    EXPECT_EQ(r.kind, DialogRequest::Kind::Save);
    EXPECT_EQ(r.maxFile, 10);
    // MaxFileSize 10 leaves nine characters before the NUL: the twelve of FileName lose their last
    // three, and the two of FileTitle are padded with seven spaces.
    EXPECT_EQ(r.fileBuffer, Text(U"abcdefghi") + U'\0'); // cut to the buffer
    EXPECT_EQ(r.fileTitleBuffer, Text(U"ab       ") + U'\0');
    EXPECT_EQ(r.title, Text(U"")); // set, though empty
    EXPECT_EQ(r.defaultExt, Text(U"tbn"));
    EXPECT_FALSE(r.filters.has_value());
    EXPECT_FALSE(r.initialDir.has_value());
    EXPECT_EQ(r.flags, 0x1004);
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.owner, 77);

    // A negative size is treated like 0 and gives the default of 255, NUL included.
    dlg.MaxFileSize = -3;
    dlg.ShowSave();
    EXPECT_EQ(backend.requests.at(1).maxFile, 255);
    EXPECT_EQ(backend.requests.at(1).fileBuffer.size(), 255u);
}

struct FilterCase {
    const char* name;
    const char32_t* filter;
    std::vector<DialogFilter> filters;
};

// A row prints as its name, not as the bytes of the struct.
void PrintTo(const FilterCase& row, std::ostream* out) {
    *out << row.name;
}

class ParseFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(ParseFilter, AsTheDialogReadsTheList) {
    EXPECT_EQ(parseFilter(GetParam().filter), GetParam().filters);
}

// The list is read as pairs of description and pattern. A description without a pattern is
// dropped, and an empty text stops the reading: in "Tape||All|*.*" it stands where the first
// pattern should be, so not even that pair survives. The names become parts of test names, where
// only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Lists, ParseFilter,
    testing::Values(
        FilterCase{"two_filters", U"Tape|*.tbn|All|*.*", {{U"Tape", U"*.tbn"}, {U"All", U"*.*"}}},
        FilterCase{"several_patterns", U"Text|*.txt;*.tbn", {{U"Text", U"*.txt;*.tbn"}}},
        FilterCase{"trailing_bar", U"Tape|*.tbn|", {{U"Tape", U"*.tbn"}}},
        FilterCase{"description_without_pattern", U"Tape|*.tbn|All", {{U"Tape", U"*.tbn"}}},
        FilterCase{"empty_text_ends_the_list", U"Tape||All|*.*", {}}, FilterCase{"empty", U"", {}}),
    [](const testing::TestParamInfo<FilterCase>& row) { return std::string(row.param.name); });

TEST(clsDialog, CompletedDialogSetsNamesUpToTheirNul) {
    FakeBackend backend;
    // The NUL is appended as a character because a Text built from a literal would end at it and
    // lose the junk.
    backend.result = chose(Text(U"/home/u/t.tbn") + U'\0' + U"junk", Text(U"t.tbn") + U'\0');
    clsDialog dlg(&backend);
    dlg.ShowSave();
    EXPECT_EQ(dlg.APIReturn(), 1);
    EXPECT_EQ(dlg.ExtendedError(), 0);
    EXPECT_EQ(dlg.FileName, U"/home/u/t.tbn");
    EXPECT_EQ(dlg.FileTitle, U"t.tbn");

    backend.result = chose(U"/x.tbn", U"x.tbn"); // no NUL: the whole text
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, U"/x.tbn");
    EXPECT_EQ(dlg.FileTitle, U"x.tbn");
}

TEST(clsDialog, CancelledOrFailedDialogKeepsTheNames) {
    FakeBackend backend;
    clsDialog dlg(&backend);
    backend.result = chose(U"/a.tbn", U"a.tbn");
    dlg.ShowOpen();

    // The names come with a return of 0, so they must be ignored while the error code is passed
    // on.
    backend.result = {0, U"/ignored", U"ignored", 0x3002};
    dlg.ShowOpen();
    EXPECT_EQ(dlg.APIReturn(), 0);
    EXPECT_EQ(dlg.ExtendedError(), 0x3002);
    EXPECT_EQ(dlg.FileName, U"/a.tbn");
    EXPECT_EQ(dlg.FileTitle, U"a.tbn");

    // A name longer than the buffer would be cut to another file's name.
    dlg.MaxFileSize = 8;
    // The backend reports success, but the path has 14 characters and the buffer 8. clsDialog
    // turns this into a failure of its own and keeps the earlier name.
    backend.result = chose(U"/long-name.tbn", U"n");
    dlg.ShowOpen();
    EXPECT_EQ(dlg.APIReturn(), 0);
    EXPECT_EQ(dlg.ExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(dlg.FileName, U"/a.tbn");

    // The exception must not leave ShowSave; it becomes an error code.
    backend.throws = true;
    dlg.ShowSave();
    EXPECT_EQ(dlg.APIReturn(), 0);
    EXPECT_EQ(dlg.ExtendedError(), CDERR_DIALOGFAILURE);

    clsDialog none; // no backend: no dialog can be shown
    none.ShowOpen();
    EXPECT_EQ(none.APIReturn(), 0);
    EXPECT_EQ(none.ExtendedError(), CDERR_DIALOGFAILURE);
    EXPECT_EQ(none.FileName, U"");
}

} // namespace
