/*
 * Runs CAccountStore on a database in a temporary folder and checks both its answers and the files
 * it leaves behind. A login takes two steps that must come in order: the look-up yields the
 * account number, and the password check then uses it. Expected values are read back from disk, so
 * a result held only in memory does not pass for a stored one. Replacing the store while keeping
 * the folder separates what survives a restart from what is forgotten. The last two tests build
 * their own stores, one on a handwritten database and one with the default hashing cost.
 */
#include "protocol/Cp932.h"
#include "server/core/AccountStore.h"
#include "server/core/ProfileFile.h"
#include "TempFolder.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

using Result = CAccountStore::ELookUpResult;

// Compared with the whole folder listing, so a leftover temporary file fails a test just as a
// missing file does.
const std::set<std::string> kStoreFiles{"DATE.ini",  "id.txt",     "pass.txt",
                                        "idok.txt",  "passok.txt", "login.txt"};

// The default of 21 is one line for each account slot, 0 to 20, which is how the four snapshot
// files are laid out.
std::vector<std::string> Repeated(const std::string& line, std::size_t n = 21)
{
    return std::vector<std::string>(n, line);
}

class AccountStoreTest : public ::testing::Test {
protected:
    AccountStoreTest() { StartUp(store); }

    // Puts a new store on the same folder. StartUp has to run again, since it fills in missing
    // keys and empties the roster.
    void Restart()
    {
        store = CAccountStore(folder.Path(), kCheapCost);
        StartUp(store);
    }

    // The leading :: is needed in this helper and in CheckPassword: inside the class the plain
    // name finds the member, which hides the free function with the extra store argument.
    bool Register(const std::string& id, const std::string& password)
    {
        return ::Register(store, id, password);
    }

    // Both first and later logins go on to the password; an unknown ID stops here and no password
    // is checked.
    bool LogIn(const std::string& id, const std::string& password)
    {
        return LookUp(id) != Result::NotRegistered && CheckPassword(password);
    }

    // A login's two steps apart, for tests that look between them.
    Result LookUp(const std::string& id)
    {
        const auto found = store.LookUpUser(id);
        m_nAccount = found.nAccount;
        return found.result;
    }

    // Checks against the account of the latest LookUp, so that call has to come first. Until then
    // m_nAccount is -1.
    bool CheckPassword(const std::string& password)
    {
        return ::CheckPassword(store, m_nAccount, password);
    }

    // Opens the file afresh on each call and so sees what is really on disk. "<missing>" keeps an
    // absent key apart from one that is present but empty.
    std::string Value(const char* section, int nSlot) const
    {
        return CProfileFile(folder.Path() / "DATE.ini")
            .ReadWhole(section, std::to_string(nSlot))
            .value_or("<missing>");
    }

    // Has to stand before the store, which is constructed from its path.
    CTempFolder folder;
    CAccountStore store{folder.Path(), kCheapCost};
    int m_nAccount = -1;
};

TEST_F(AccountStoreTest, FirstStartProvisionsAnEmptyDatabase)
{
    for (int k = 0; k < CAccountStore::kAccountSlots; ++k) {
        EXPECT_EQ(Value("ID", k), "");
        EXPECT_EQ(Value("PASS", k), "");
        EXPECT_EQ(Value("IDOK?", k), "FALSE");
        EXPECT_EQ(Value("PASSOK?", k), "FALSE");
    }
    EXPECT_EQ(folder.Lines("id.txt"), Repeated(""));
    EXPECT_EQ(folder.Lines("pass.txt"), Repeated(""));
    EXPECT_EQ(folder.Lines("idok.txt"), Repeated("FALSE"));
    EXPECT_EQ(folder.Lines("passok.txt"), Repeated("FALSE"));
    EXPECT_EQ(folder.Bytes("login.txt"), "");
    // The empty ID matters most here: all slots hold "", and none of them may count as a match for
    // it.
    for (const std::string& id : {std::string("taro"), std::string(), SJ("エラー")})
        EXPECT_EQ(LookUp(id), Result::NotRegistered) << id;
    EXPECT_EQ(folder.FileNames(), kStoreFiles);
}

TEST_F(AccountStoreTest, RegistrationStoresTheAccountInTheFirstFreeSlot)
{
    ASSERT_TRUE(Register("taro", "pw1"));

    EXPECT_EQ(Value("ID", 0), "taro");
    // Only the prefix is compared, because the hash is salted and the rest differs from run to
    // run. The snapshot is then held against the stored value itself.
    EXPECT_TRUE(Value("PASS", 0).starts_with("$argon2id$")) << Value("PASS", 0);
    EXPECT_EQ(Value("IDOK?", 0), "TRUE");
    EXPECT_EQ(Value("PASSOK?", 0), "TRUE");

    auto ids = Repeated("");
    ids[0] = "taro";
    EXPECT_EQ(folder.Lines("id.txt"), ids);
    EXPECT_EQ(folder.Lines("pass.txt")[0], Value("PASS", 0));
    EXPECT_EQ(folder.Lines("idok.txt")[0], "TRUE");
    EXPECT_EQ(folder.Lines("passok.txt")[0], "TRUE");
    EXPECT_EQ(folder.Lines("login.txt"), std::vector<std::string>{"taro"});
    EXPECT_EQ(folder.FileNames(), kStoreFiles);

    ASSERT_TRUE(Register("jiro", "pw2"));
    EXPECT_EQ(Value("ID", 1), "jiro");
    EXPECT_EQ(folder.Lines("login.txt"), (std::vector<std::string>{"taro", "jiro"}));
}

TEST_F(AccountStoreTest, ProvisioningKeepsExistingValues)
{
    // Gives slot 0 alone. The start has to add the other slots, such as 20, without touching this
    // one, and the password typed in as plain text must still work for a login.
    folder.Write("DATE.ini", "[ID]\r\n0=taro\r\n[PASS]\r\n0=pw1\r\n");
    Restart();
    EXPECT_EQ(Value("ID", 0), "taro");
    EXPECT_EQ(Value("PASS", 0), "pw1");
    EXPECT_EQ(Value("ID", 20), "");
    EXPECT_EQ(Value("PASS", 20), "");
    EXPECT_TRUE(LogIn("taro", "pw1"));
    ASSERT_TRUE(Register("jiro", "pw2"));
    EXPECT_EQ(Value("ID", 1), "jiro");
}

TEST_F(AccountStoreTest, IdsMatchOnlyAsWholeByteStrings)
{
    ASSERT_TRUE(Register("taro", "pw1"));
    // The flag tells whether the ID is free. The free ones are a shorter form, a longer form,
    // another case and a leading space, so neither prefixes nor case folding may match.
    const std::pair<const char*, bool> cases[] = {
        {"taro", false}, {"tar", true}, {"taro2", true}, {"Taro", true}, {" taro", true},
    };
    for (const auto& [id, bFree] : cases)
        EXPECT_EQ(store.CheckIdFree(id), bFree) << id;
    EXPECT_EQ(LookUp("tar"), Result::NotRegistered);
}

TEST_F(AccountStoreTest, ASharedPasswordIsRefusedAndNothingIsWritten)
{
    ASSERT_TRUE(Register("taro", "pw1"));
    // Whole files are kept for comparison, so a partial write, such as an ID without its password,
    // would be noticed too.
    const std::string database = folder.Bytes("DATE.ini");
    const std::string roster = folder.Bytes("login.txt");
    EXPECT_FALSE(Register("jiro", "pw1"));
    EXPECT_EQ(folder.Bytes("DATE.ini"), database);
    EXPECT_EQ(folder.Bytes("login.txt"), roster);
    EXPECT_EQ(LookUp("jiro"), Result::NotRegistered);
}

TEST_F(AccountStoreTest, RestartForgetsLoginsButKeepsAccounts)
{
    ASSERT_TRUE(Register("taro", "pw1"));
    ASSERT_TRUE(LogIn("taro", "pw1"));
    Restart();

    EXPECT_EQ(folder.Bytes("login.txt"), "");
    EXPECT_FALSE(store.IsOnRoster("taro"));
    EXPECT_EQ(LookUp("taro"), Result::FirstLogin);
    EXPECT_EQ(folder.Lines("idok.txt")[0], "TRUE");
    // The look-up has already set the ID's flag, but the name joins the roster only once the
    // password is right.
    EXPECT_FALSE(store.IsOnRoster("taro"));
    EXPECT_TRUE(CheckPassword("pw1"));
    EXPECT_TRUE(store.IsOnRoster("taro"));
    EXPECT_EQ(LookUp("taro"), Result::LaterLogin);
}

TEST_F(AccountStoreTest, AWrongPasswordLeavesTheIdAcceptedAndTheRosterAlone)
{
    ASSERT_TRUE(Register("taro", "pw1"));
    ASSERT_TRUE(Register("jiro", "pw2"));
    Restart();

    EXPECT_EQ(LookUp("jiro"), Result::FirstLogin);
    // "pw1" is a valid password, but it is taro's. This shows that the check is tied to the
    // account looked up and does not accept any stored password.
    EXPECT_FALSE(CheckPassword("pw1"));
    EXPECT_EQ(Value("IDOK?", 1), "TRUE");
    EXPECT_EQ(Value("PASSOK?", 1), "FALSE");
    EXPECT_EQ(folder.Bytes("login.txt"), "");

    // The failed attempt left the ID's flag at TRUE, so this look-up counts as a later login
    // although jiro has not yet logged in since the restart.
    EXPECT_EQ(LookUp("jiro"), Result::LaterLogin);
    EXPECT_TRUE(CheckPassword("pw2"));
    EXPECT_EQ(Value("PASSOK?", 1), "TRUE");
    EXPECT_EQ(folder.Lines("passok.txt")[1], "TRUE");
    EXPECT_EQ(folder.Lines("login.txt"), std::vector<std::string>{"jiro"});
}

TEST_F(AccountStoreTest, TheRosterHoldsEveryLoginUntilTheNextStart)
{
    ASSERT_TRUE(Register("taro", "pw1"));
    ASSERT_TRUE(LogIn("taro", "pw1"));
    ASSERT_TRUE(LogIn("taro", "pw1"));
    // Registration adds the first line and the two logins add one each, which makes three;
    // repeated names are not merged.
    EXPECT_EQ(folder.Lines("login.txt"), Repeated("taro", 3));
    EXPECT_TRUE(store.IsOnRoster("taro"));
    for (const char* name : {"tar", "taro ", ""})
        EXPECT_FALSE(store.IsOnRoster(name)) << name;
}

TEST_F(AccountStoreTest, AnIdEmptiedByHandEndsTheScansThere)
{
    ASSERT_TRUE(Register("a", "pa"));
    ASSERT_TRUE(Register("b", "pb"));
    ASSERT_TRUE(Register("c", "pc"));
    CProfileFile db(folder.Path() / "DATE.ini");
    // The slots now read "a", "", "c". A scan stops at the empty slot 1, so "c" is no longer found
    // although it is still in slot 2, and the next registration fills slot 1 without moving it.
    db.Write("ID", "1", "");
    ASSERT_TRUE(db.Save());
    store.ExportSnapshots();

    EXPECT_EQ(LookUp("a"), Result::LaterLogin);
    EXPECT_EQ(LookUp("c"), Result::NotRegistered);
    ASSERT_TRUE(Register("d", "pd"));
    EXPECT_EQ(Value("ID", 1), "d");
    EXPECT_EQ(Value("ID", 2), "c");
}

TEST_F(AccountStoreTest, AFullTableRefusesTheNextId)
{
    // The passwords have to differ as well as the IDs, since a password already in use would be
    // refused before the table is full.
    for (int k = 0; k < CAccountStore::kAccountSlots; ++k)
        ASSERT_TRUE(Register("u" + std::to_string(k), "p" + std::to_string(k))) << k;
    EXPECT_EQ(Value("ID", 20), "u20");
    EXPECT_FALSE(store.CheckIdFree("extra"));
    EXPECT_FALSE(Register("extra", "pextra"));
    EXPECT_EQ(LookUp("u20"), Result::LaterLogin);
}

TEST_F(AccountStoreTest, IdsThatCouldNotBeFoundOrChatAreRefused)
{
    // An ID may have 18 bytes but not 19. The length 5 is given for the NUL case because a plain
    // literal would end at "ta". The full-width colon is refused, but only as a whole character.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {std::string(18, 'a'), true},
        {std::string(19, 'a'), false},
        {"ta\tro", false},
        {"ta\x7Fro", false},
        {std::string("ta\0ro", 5), false},
        {"a b", true},
        {SJ("山田"), true},
        {SJ("ユーザー"), true},
        {SJ("taro：x"), false},
        {SJ("："), false},
        {SJ("求F"), true},  // 0x8B 0x81 0x46: the 0x81 is a second byte, no "："
    };
    const std::string database = folder.Bytes("DATE.ini");
    for (const auto& [id, bAccepted] : cases)
        EXPECT_EQ(store.CheckIdFree(id), bAccepted) << id;
    EXPECT_EQ(folder.Bytes("DATE.ini"), database);
}

TEST_F(AccountStoreTest, PasswordsThatCannotBeStoredAreRefusedAndNothingIsWritten)
{
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {std::string(18, 'p'), true},
        {std::string(19, 'q'), false},
        {"pw\r", false},
        {"pw\nx", false},
        {"p\x7F", false},
        {SJ("パスワード"), true},
        {"p w", true},
    };
    int n = 0;
    for (const auto& [password, bAccepted] : cases) {
        const std::string database = folder.Bytes("DATE.ini");
        // A new ID for each case, u0 to u7, leaves the password as the only possible reason for a
        // refusal. The accepted passwords also differ from one another, so none is refused as
        // shared.
        EXPECT_EQ(Register("u" + std::to_string(n++), password), bAccepted) << password;
        if (!bAccepted) {
            EXPECT_EQ(folder.Bytes("DATE.ini"), database) << password;
        }
    }
}

// Exchanges overlap: a check or an ID that was good when looked at may not
// be by the time the account is stored.
TEST_F(AccountStoreTest, StoringChecksAgainWhatMayHaveChangedSinceTheCheck)
{
    // This check runs while the table is still empty. Registering taro afterwards makes it
    // outdated, so its result may no longer be used to store an account.
    auto stale = store.NewAccountCheck("pw9");
    ASSERT_TRUE(stale);
    stale->Run();
    ASSERT_TRUE(Register("taro", "pw1"));
    const std::string database = folder.Bytes("DATE.ini");
    EXPECT_FALSE(store.IsCurrent(*stale));
    EXPECT_FALSE(store.StoreAccount("jiro", *stale));

    auto fresh = store.NewAccountCheck("pw9");
    fresh->Run();
    ASSERT_TRUE(store.IsCurrent(*fresh));
    // The check is current, so this refusal comes from the ID alone: storing tests the ID again
    // and does not rely on an earlier CheckIdFree.
    EXPECT_FALSE(store.StoreAccount("taro", *fresh)) << "the ID was taken meanwhile";
    EXPECT_EQ(folder.Bytes("DATE.ini"), database);

    auto unrun = store.NewAccountCheck("pw9");
    EXPECT_FALSE(store.StoreAccount("jiro", *unrun)) << "a check that never ran";
    EXPECT_EQ(folder.Bytes("DATE.ini"), database);
    // The refused attempts changed no account, so the same check is still current and can be used
    // now.
    EXPECT_TRUE(store.StoreAccount("jiro", *fresh));
    EXPECT_EQ(Value("ID", 1), "jiro");
}

TEST_F(AccountStoreTest, AMissingPasswordKeyFailsTheCheck)
{
    ASSERT_TRUE(Register("taro", "pw1"));
    Restart();
    // Written after the restart on purpose: a start would add the missing PASS key, and the case
    // under test would be gone.
    folder.Write("DATE.ini", "[ID]\r\n0=taro\r\n[IDOK?]\r\n0=FALSE\r\n");
    ASSERT_EQ(LookUp("taro"), Result::FirstLogin);
    // A missing key must not read as the default text and match it.
    EXPECT_FALSE(CheckPassword(SJ("エラー")));
    EXPECT_FALSE(CheckPassword(""));
}

TEST_F(AccountStoreTest, AHandEnteredOverlongIdDoesNotCutTheScans)
{
    folder.Write("DATE.ini", "[ID]\r\n0=abcdefghijklmnopqrstuvwxy\r\n1=taro\r\n"
                             "[PASS]\r\n0=x\r\n1=pw1\r\n");
    Restart();
    // The ID has 25 characters and its snapshot line keeps the first 19. The scans must still
    // treat slot 0 as taken and go on to taro in slot 1.
    EXPECT_EQ(folder.Lines("id.txt")[0], "abcdefghijklmnopqrs");
    EXPECT_EQ(LookUp("taro"), Result::FirstLogin);
    EXPECT_TRUE(CheckPassword("pw1"));
    ASSERT_TRUE(Register("jiro", "pw2"));
    EXPECT_EQ(Value("ID", 1), "taro");
    EXPECT_EQ(Value("ID", 2), "jiro");
}

// A database as the Windows programs or an operator's editor leave it:
// Shift-JIS IDs, passwords typed in by hand.
TEST(AccountStoreWindowsFile, IsReadWithEitherLineEnd)
{
    for (const std::string eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol == "\n" ? "LF" : "CR LF");
        CTempFolder folder;
        folder.Write("DATE.ini", "[ID]" + eol + "0=" + SJ("山田") + eol + "1=taro" + eol +
                                     "[PASS]" + eol + "0=" + SJ("やまだ") + eol + "1=Secret" + eol);
        CAccountStore store(folder.Path(), kCheapCost);
        StartUp(store);

        EXPECT_EQ(store.LookUpUser(SJ("山田")).result, Result::FirstLogin);
        EXPECT_TRUE(CheckPassword(store, 0, SJ("やまだ")));
        EXPECT_EQ(store.LookUpUser("taro").result, Result::FirstLogin);
        EXPECT_FALSE(CheckPassword(store, 1, "secret"));
        // The wrong password before this did not undo the accepted ID, so the second look-up
        // already counts as a later login.
        EXPECT_EQ(store.LookUpUser("taro").result, Result::LaterLogin);
        EXPECT_TRUE(CheckPassword(store, 1, "Secret"));

        EXPECT_FALSE(store.CheckIdFree(SJ("山田")));
        // taro's password was typed in by hand, so this shows that the search for shared passwords
        // covers such entries and not only those the store wrote itself.
        EXPECT_FALSE(Register(store, "jiro", "Secret"));
        EXPECT_TRUE(Register(store, "jiro", "pw2"));

        auto lines = folder.Lines("DATE.ini");
        ASSERT_GE(lines.size(), 4u);
        // The new ID goes to the end of its own section, directly after "1=taro", and the lines
        // entered by hand keep their text and order.
        EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 4),
                  (std::vector<std::string>{"[ID]", "0=" + SJ("山田"), "1=taro", "2=jiro"}));
        // Each name appears once: taro's failed attempt added no line, and jiro's comes from
        // registering.
        EXPECT_EQ(folder.Lines("login.txt"),
                  (std::vector<std::string>{SJ("山田"), "taro", "jiro"}));
    }
}

TEST(AccountStoreDefaultCost, StoresAVerifiableHashAndNeverThePassword)
{
    CTempFolder folder;
    // Leaves out the cost argument, so the hash is made with the store's own default, whose
    // parameters are compared below.
    CAccountStore store(folder.Path());
    StartUp(store);
    ASSERT_TRUE(Register(store, "taro", "hunter2pw"));

    auto stored = CProfileFile(folder.Path() / "DATE.ini").ReadWhole("PASS", "0");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->starts_with("$argon2id$v=19$m=19456,t=2,p=1$")) << *stored;
    // Searches all files in the folder, because the password could also leak through a snapshot
    // such as pass.txt.
    for (const auto& name : folder.FileNames())
        EXPECT_EQ(folder.Bytes(name).find("hunter2pw"), std::string::npos) << name;

    // Starting the same store again forgets the login made by registering, so the look-up reports
    // a first login once more.
    StartUp(store);
    ASSERT_EQ(store.LookUpUser("taro").result, Result::FirstLogin);
    // A leading part of the right password has to fail, so the whole text must count.
    EXPECT_FALSE(CheckPassword(store, 0, "hunter2"));
    EXPECT_TRUE(CheckPassword(store, 0, "hunter2pw"));
}

} // namespace
