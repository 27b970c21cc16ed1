// The checks of the installer's fields: absolute directories, area numbers from 1 to 512,
// fields that must not be blank, names without commas, and the network address with its
// zero-node warning and the domain rules; and the validators that show their messages.
#include "install/install_checks.h"
#include "support/headless_screen.h"
#include "ui/key_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The text of the status box (the error box of a refusal), or "" when none is open.
std::string box_text(const HeadlessScreen& screen)
{
    // Searches from the top row down for the opening words of the known messages; " Please" covers
    // several of them. The whole screen row is returned, frame and all, so callers look for their
    // message within it instead of comparing for equality.
    for (int row = 0; row < 25; ++row) {
        const std::string line = screen.text(row);
        for (const char* text : {" Please", " Invalid address ", " Zero-node"})
            if (line.find(text) != std::string::npos)
                return line;
    }
    return "";
}

TEST(InstallChecks, Directories)
{
    // A null message means the field is accepted. A null out marks a refusal, after which the
    // output string is not checked.
    const struct {
        const char* field;
        const char* message;
        const char* out;
    } cases[] = {
        {"", nullptr, ""},
        {"   \t ", nullptr, ""},
        {"/home/sysop/penmark", nullptr, "/home/sysop/penmark/"},
        {"  /srv/bbs/  ", nullptr, "/srv/bbs/"},
        {"\\srv\\bbs", nullptr, "/srv/bbs/"},
        {"/", nullptr, "/"},
        {"penmark/", " Please start the path with / ", nullptr},
        {"C:\\PENMARK\\", " Please start the path with / ", nullptr},
        {"~/penmark", " Please start the path with / ", nullptr},
    };
    // Blanks around the field go, backslashes become slashes and a closing slash is added where
    // none stands: "\srv\bbs" gives "/srv/bbs/", while "/" stays a single slash. A blank field is
    // accepted and stays empty; it must not turn into "/", which would name the root directory.
    for (const auto& c : cases) {
        std::string out;
        const char* message = directory_check(c.field, out);
        // EXPECT_STREQ takes two null pointers as equal and a null as different from "", so an
        // acceptance cannot pass for an empty message.
        EXPECT_STREQ(message, c.message) << c.field;
        if (c.out) {
            EXPECT_EQ(out, c.out) << c.field;
        }
    }
}

TEST(InstallChecks, AreaNumbersBlanksAndNames)
{
    const char* const limit = " Please limit this from 1 to 512 ";
    // Both ends of the range are tried with their neighbours outside it, 0 and 513. An empty field
    // gets the range message too, not the one for blank fields.
    const struct {
        const char* field;
        const char* message;
    } numbers[] = {{"1", nullptr}, {"512", nullptr}, {"  12 ", nullptr}, {"0", limit},
                   {"513", limit}, {"", limit},      {"99999", limit}};
    for (const auto& c : numbers)
        EXPECT_STREQ(area_number_check(c.field), c.message) << c.field;

    const char* const blank = " Please don't leave this field blank ";
    EXPECT_STREQ(filled_check(""), blank);
    EXPECT_STREQ(filled_check(" \t  "), blank);
    EXPECT_STREQ(filled_check("  x  "), nullptr);
    EXPECT_STREQ(filled_check("Where, the sysop lives"), nullptr) << "an origin may hold commas";

    EXPECT_STREQ(name_check("Joe Sysop"), nullptr);
    EXPECT_STREQ(name_check("   "), blank);
    // The name becomes a field of the comma-separated line in MSGAREAS.BB2, where a comma would
    // shift what follows. The origin is not written there, hence the different rule above.
    EXPECT_STREQ(name_check("Sysop, Joe"), " Please leave out the comma ");
}

TEST(InstallChecks, NetworkAddresses)
{
    const char* const invalid = " Invalid address ";
    // This longer message is for an address whose numbers are right but whose domain is absent,
    // even if the @ is there. Wrong numbers or a malformed domain get the short one.
    const char* const no_domain = " Invalid address: add @ and the domain, as in 2:250/111@fidonet ";
    const struct {
        const char* field;
        const char* message;
        bool zero_node;
        const char* out;
    } cases[] = {
        {"2:250/101.0@fidonet", nullptr, false, "2:250/101.0@fidonet"},
        {"  2:250/101.3@fidonet ", nullptr, false, "2:250/101.3@fidonet"},
        {"2:250/101@fidonet", nullptr, false, "2:250/101@fidonet"},
        {"2:250/101.0@FidoNet.org", nullptr, false, "2:250/101.0@fidoNet    "},
        {"1:1/1@FIDONET", nullptr, false, "1:1/1@fIDONET"},
        {"2:250/0.0@fidonet", nullptr, true, "2:250/0.0@fidonet"},
        {"2:250/0@fidonet", nullptr, true, "2:250/0@fidonet"},
        {"2:250/101.0", no_domain, false, nullptr},
        {"2:250/101", no_domain, false, nullptr},
        {"2:250/101 fidonet", invalid, false, nullptr},
        {"0:250/101.0@fidonet", invalid, false, nullptr},
        {"2:0/101.0@fidonet", invalid, false, nullptr},
        {"2:250/x.0@fidonet", invalid, false, nullptr},
        {"2:250/101.x@fidonet", invalid, false, nullptr},
        {"2:250/101.0@1net", invalid, false, nullptr},
        {"2:250/101.0@.net", invalid, false, nullptr},
        {"2:250/101.0@", no_domain, false, nullptr},
        {"2/250:101@fidonet", invalid, false, nullptr},
        {"2:70000/1@fidonet", invalid, false, nullptr},
        {"", invalid, false, nullptr},
        {"2:250/101.0@fido,net", " Please leave out the comma ", false, nullptr},
    };
    for (const auto& c : cases) {
        std::string out;
        const AddressCheck check = address_check(c.field, out);
        EXPECT_STREQ(check.message, c.message) << c.field;
        EXPECT_EQ(check.zero_node, c.zero_node) << c.field;
        if (c.out) {
            EXPECT_EQ(out, c.out) << c.field;
        }
    }
}

TEST(InstallValidators, RefusalsShowTheirMessageAndKeepTheBuffer)
{
    HeadlessScreen screen;
    char buffer[16];
    // The validators work on form fields padded with blanks to a fixed width, here 15 characters
    // and the NUL. They return 1 for a refusal and 0 for an acceptance.
    std::strcpy(buffer, "penmark        ");
    EXPECT_EQ(check_directory(buffer), 1);
    // The error box is still on the screen after the validator has returned, so no callback is
    // needed to read it.
    EXPECT_NE(box_text(screen).find(" Please start the path with / "), std::string::npos);
    EXPECT_STREQ(buffer, "penmark        ");

    std::strcpy(buffer, "0    ");
    EXPECT_EQ(check_1_512(buffer), 1);
    EXPECT_NE(box_text(screen).find(" Please limit this from 1 to 512 "), std::string::npos);
    std::strcpy(buffer, "2:250/1x");
    EXPECT_EQ(check_address(buffer), 1);
    EXPECT_NE(box_text(screen).find(" Invalid address "), std::string::npos);
}

TEST(InstallValidators, AcceptedFieldsAreRewrittenInTheirWidth)
{
    HeadlessScreen screen;
    char dir[21];
    // The result must fill the same 20 characters: two leading blanks go, one slash is added, and
    // the padding grows from 10 to 11 blanks. A longer result would run past the array.
    std::strcpy(dir, "  \\srv\\bbs          ");
    EXPECT_EQ(check_directory(dir), 0);
    EXPECT_STREQ(dir, "/srv/bbs/           ");

    char address[26];
    // Here ".org" is dropped and the padding grows from 4 to 8 blanks, which keeps the width at
    // 25.
    std::strcpy(address, "2:250/1.0@FidoNet.org    ");
    EXPECT_EQ(check_address(address), 0);
    EXPECT_STREQ(address, "2:250/1.0@fidoNet        ");
    EXPECT_EQ(box_text(screen), "") << "no warning for a node address";
}

TEST(InstallValidators, ZeroNodeIsAcceptedAfterTheWarningUntilAKey)
{
    HeadlessScreen screen;
    std::string seen;
    // Unlike a refusal, the warning waits for a key and is gone when check_address returns, so its
    // text has to be copied while the box is open.
    screen.then([&] {
        seen = box_text(screen);
        screen.keys({'x'});
    });
    char address[21];
    std::strcpy(address, "2:250/0@fidonet     ");
    EXPECT_EQ(check_address(address), 0);
    EXPECT_NE(seen.find(zero_node_warning), std::string::npos) << seen;
    EXPECT_EQ(box_text(screen), "") << "the key closes the warning";
    EXPECT_EQ(screen.dry_reads(), 0u);
}

}  // namespace
