// Compiled into every test program: before main() runs, the program gets its
// own throw-away home, XDG folders and temporary folder, so a test started by
// hand (not through isolated.sh) never touches the real user's files either.
// Removed again when the program ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class TestIsolation
{
public:
    TestIsolation()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillbeam-test.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        m_owner = ::getpid();
        const std::pair<const char*, const char*> folders[] = {
            {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
            {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"}};
        for (const auto& [variable, folder] : folders) {
            const std::filesystem::path path = m_root / folder;
            std::filesystem::create_directories(path);
            ::setenv(variable, path.c_str(), 1);
        }
        std::filesystem::permissions(m_root / "runtime", std::filesystem::perms::owner_all);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    ~TestIsolation()
    {
        // A forked child that ends must not take its parent's folders with it.
        if (::getpid() != m_owner)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    std::filesystem::path m_root;
    pid_t m_owner = 0;
};

// Constructed before any other static object of the program.
__attribute__((init_priority(101))) TestIsolation g_isolation;

} // namespace
