/*
 * Checks which folder UserDataFolder derives from XDG_DATA_HOME and HOME, and that
 * EnterUserDataFolder creates that folder and makes it the working directory, or else gives a
 * reason and does not move. Environment and working directory belong to the whole process, so the
 * fixture saves them as it is built and restores them as it is destroyed. In between, each test
 * sets the variables before it calls the function under test.
 */
#include "platform/net/UserDataFolder.h"

#include "TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Sets XDG_DATA_HOME and HOME for one test (nullopt unsets) and puts them
// and the working directory back afterwards.
class UserDataFolderTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the next test does not inherit this one's environment or
    // folder.
    ~UserDataFolderTest() override
    {
        fs::current_path(m_oldFolder);
        Set("XDG_DATA_HOME", m_oldData);
        Set("HOME", m_oldHome);
    }

    static void Set(const char* pszName, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(pszName, value->c_str(), 1);
        else
            ::unsetenv(pszName);
    }

    void SetEnvironment(const std::optional<std::string>& data, const std::optional<std::string>& home)
    {
        Set("XDG_DATA_HOME", data);
        Set("HOME", home);
    }

private:
    // Copies the value, because a later setenv or unsetenv may invalidate the pointer that getenv
    // returned.
    static std::optional<std::string> Saved(const char* pszName)
    {
        const char* pszValue = std::getenv(pszName);
        return pszValue ? std::optional<std::string>(pszValue) : std::nullopt;
    }

    fs::path m_oldFolder = fs::current_path();
    std::optional<std::string> m_oldData = Saved("XDG_DATA_HOME");
    std::optional<std::string> m_oldHome = Saved("HOME");
};

TEST_F(UserDataFolderTest, FollowsTheXdgRulesForTheFolder)
{
    struct Case {
        std::optional<std::string> data;
        std::optional<std::string> home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and gives way to HOME. With HOME relative
    // or unset as well, no folder can be named and the result is an empty path.
    const Case cases[] = {
        {"/srv/data", "/home/hanako", "/srv/data/Mirelt"},
        {std::nullopt, "/home/hanako", "/home/hanako/.local/share/Mirelt"},
        {"", "/home/hanako", "/home/hanako/.local/share/Mirelt"},
        {"data", "/home/hanako", "/home/hanako/.local/share/Mirelt"},
        {"/srv/data", std::nullopt, "/srv/data/Mirelt"},
        {std::nullopt, "home/hanako", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.value_or("(unset)") + " " + c.home.value_or("(unset)"));
        SetEnvironment(c.data, c.home);
        EXPECT_EQ(UserDataFolder("Mirelt"), c.expected);
    }
}

TEST_F(UserDataFolderTest, MakesTheFolderOnceForItsOwnerAndWorksInIt)
{
    CTempFolder temp;
    // The test does not create "home" itself, so entering has to make the missing parents as well
    // as the last folder.
    SetEnvironment(std::nullopt, (temp.Path() / "home").string());
    const fs::path folder = temp.Path() / "home/.local/share/Kovalt";
    std::string strError;

    ASSERT_TRUE(EnterUserDataFolder("Kovalt", strError)) << strError;
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);

    // A later start keeps what the first left and the mode the user chose.
    temp.Write("home/.local/share/Kovalt/DATE.ini", "[0]\n");
    // Turns mode 0700 into 0750, so a second start that set the mode again would show in the last
    // check.
    fs::permissions(folder, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
    // Leaves the folder, or the next current_path() check would pass even if the second call did
    // not move.
    fs::current_path(temp.Path());
    ASSERT_TRUE(EnterUserDataFolder("Kovalt", strError)) << strError;
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_EQ(temp.Bytes("home/.local/share/Kovalt/DATE.ini"), "[0]\n");
    EXPECT_EQ(fs::status(folder).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(UserDataFolderTest, SaysWhyAndStaysPutWhenItCannotWorkThere)
{
    CTempFolder temp;
    // A plain file takes the folder's name, so the folder cannot be made there.
    temp.Write("Mirelt", "a file where the folder belongs");
    fs::current_path(temp.Path());
    std::string strError;

    SetEnvironment(temp.Path().string(), std::nullopt);
    EXPECT_FALSE(EnterUserDataFolder("Mirelt", strError));
    EXPECT_NE(strError.find((temp.Path() / "Mirelt").string()), std::string::npos) << strError;
    EXPECT_EQ(fs::current_path(), temp.Path());

    // The relative value is ignored and HOME is unset, so no folder can be named and the message
    // has to mention HOME.
    SetEnvironment("relative", std::nullopt);
    EXPECT_FALSE(EnterUserDataFolder("Mirelt", strError));
    EXPECT_NE(strError.find("HOME"), std::string::npos) << strError;
    EXPECT_EQ(fs::current_path(), temp.Path());
}

} // namespace
