#include "Foundation/Contacts.h"

#include "support/TempDir.h"
#include "Foundation/FileIO.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

TEST(Contacts, ReadsNamesNumbersAddressesAndBirthdaysFromCards)
{
    const std::string cards =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:张;伟;;;\r\nTEL;TYPE=CELL:138 0013 "
        "8000\r\nTEL;TYPE=WORK,VOICE:010-1234\r\n"
        " 5678\r\nEMAIL;TYPE=INTERNET:zhang@example.com\r\nBDAY:1980-02-29\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\nFN:\nTEL:1\nEND:VCARD\n"  // no name: left out
        "TEL:999\n"                             // outside any card
        "BEGIN:VCARD\nFN:Li Na\nitem1.TEL:13900139000\nEND:VCARD\n"
        "BEGIN:VCARD\nFN:unfinished\n";
    const auto people = Contacts::parse(cards);
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].name, "张伟");
    EXPECT_EQ(people[0].phones,
        (std::vector<ContactValue>{{0, "cell", "138 0013 8000"}, {1, "work", "010-12345678"}}));
    EXPECT_EQ(people[0].emails, (std::vector<ContactValue>{{0, "internet", "zhang@example.com"}}));
    EXPECT_EQ(people[0].birthday, "1980-02-29");
    EXPECT_EQ(people[1].name, "Li Na");
    EXPECT_EQ(Contacts::valueWithIdentifier(people[1].phones, 0), "13900139000");
    EXPECT_EQ(Contacts::valueWithIdentifier(people[1].phones, 7), std::nullopt);
}

// A file that cannot give the book says why and leaves the book empty.
TEST(Contacts, AFileThatIsNoAddressBookSaysWhyAndLeavesTheBookEmpty)
{
    TempDir dir;
    const std::string big = dir.file("big.vcf");
    ASSERT_TRUE(FileIO::write(big, std::string(Contacts::kMaxFileBytes + 1, 'A'), false));
    // Gigabytes of nothing on disk: refused by its size alone.
    const std::string sparse = dir.file("sparse.vcf");
    ASSERT_TRUE(FileIO::write(sparse, "", false));
    std::filesystem::resize_file(sparse, std::uintmax_t(8) << 30);
    const std::string text = dir.file("notes.txt");
    ASSERT_TRUE(FileIO::write(text, "name: Li Na\nphone: 13900139000\n", false));
    const std::string nameless = dir.file("nameless.vcf");
    ASSERT_TRUE(FileIO::write(nameless, "BEGIN:VCARD\r\nTEL:13900139000\r\nEND:VCARD\r\n", false));
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.file("missing.vcf"), "cannot be read: No such file or directory"},
        {dir.path(), "cannot be read: Is a directory"},
        {big, "larger than 4194304 bytes"},
        {sparse, "larger than 4194304 bytes"},
        {text, "not a vCard file"},
        {nameless, "not a vCard file"},
    };
    for (const Case& c : cases) {
        Contacts book;
        book.setPeople({{"x", {}, {}, ""}});
        EXPECT_TRUE(book.load(c.path).starts_with(c.reason)) << c.path;
        EXPECT_TRUE(book.people().empty()) << c.path;
    }
}
