// Files read whole up to a bound: what is read, and that the bound is not what is taken.
#include "platform/whole_file.h"
#include "tests/support/process.h"

#include "platform/replaced_file.h"
#include <gtest/gtest.h>

TEST(WholeFile, ReadsUpToItsBoundTakingMemoryForWhatTheFileHolds) {
    const std::string dir = makeTempDir("vexallor-whole-file");
    const std::string path = dir + "/file";
    {
        std::string error;
        ASSERT_TRUE(writeFileWhole(path, "0123456789", error)) << error;
    }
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
    {
        std::string error;
        ASSERT_TRUE(writeFileWhole(path, "", error)) << error;
    }
    EXPECT_EQ(readWholeFile(path, 100).outcome, ReadOutcome::read);
}
