// Files read whole up to a bound: what is read, and that the bound is not what is taken.
#include "platform/whole_file.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

TEST(WholeFile, ReadsUpToItsBoundTakingMemoryForWhatTheFileHolds) {
    const std::string dir = makeTempDir("vexallor-whole-file");
    const std::string path = dir + "/file";
    ASSERT_EQ(writeFileAtomically(path, "0123456789"), "");
    struct Case {
        std::size_t bound;
        ReadOutcome outcome;
    };
    // A terabyte's bound cannot be allocated here: the file's ten bytes are.
    const Case cases[] = {{std::size_t(1) << 40, ReadOutcome::read}, {10, ReadOutcome::read},
                          {9, ReadOutcome::tooLarge}, {0, ReadOutcome::tooLarge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        WholeFile file = readWholeFile(path, c.bound);
        EXPECT_EQ(file.outcome, c.outcome);
        EXPECT_EQ(file.text, c.outcome == ReadOutcome::read ? "0123456789" : "");
    }
    ASSERT_EQ(writeFileAtomically(path, ""), "");
    EXPECT_EQ(readWholeFile(path, 100).outcome, ReadOutcome::read);
}
