// Starts the real `soiree` window under Xvfb (a private one when no DISPLAY is set) with SDL's
// dummy audio driver, and checks what it drew and how it exits.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The X server this test binary started, stopped when the tests end.
class PrivateDisplay : public testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // In sanitizer builds the window process's leak check stays off: the system's D-Bus and
        // Mesa's software driver keep a few allocations to exit, which are not ours to free.
        // Address and undefined-behaviour errors are still reported.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && display[0] != '\0')
            return;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        _server = fork();
        ASSERT_GE(_server, 0);
        if (_server == 0) {
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        char number[16] = {};
        const ssize_t got = read(pipeFds[0], number, sizeof(number) - 1);
        close(pipeFds[0]);
        ASSERT_GT(got, 0) << "Xvfb did not start (installed by scripts/bootstrap.sh)";
        std::string name = ":";
        name.append(number, static_cast<size_t>(got) - 1);
        setenv("DISPLAY", name.c_str(), 1);
    }
    void TearDown() override {
        if (_server <= 0)
            return;
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }

private:
    pid_t _server = -1;
};

// Registered while globals are initialised, before the tests run, so the display is ready for
// every test in this binary. GoogleTest owns the object and deletes it.
const testing::Environment* const kDisplay = testing::AddGlobalTestEnvironment(new PrivateDisplay);

// The process id keeps test runs going on at the same time from sharing files.
fs::path TempPath(const std::string& name) {
    return fs::temp_directory_path() / ("soiree-window-" + std::to_string(getpid()) + "-" + name);
}

// Runs soiree with `args`; returns its exit code (or -1 when it did not exit normally).
int RunSoiree(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(SOIREE_WINDOW_BINARY)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        // `execv` finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(SOIREE_WINDOW_BINARY, argv.data());
        // 127 differs from the 0 and 2 that the tests expect, so a binary that fails to start
        // cannot pass for a refusal.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    explicit Picture(const fs::path& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (data == nullptr)
            return;
        rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        stbi_image_free(data);
    }
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Pixels of the region (top-left origin) for which `test(r, g, b)` holds.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                if (test(p[0], p[1], p[2]))
                    ++count;
            }
        }
        return count;
    }
};

TEST(WindowSmoke, DrawsTheRoomAndTheUiOverIt) {
    const fs::path shot = TempPath("demo.png");
    ASSERT_EQ(RunSoiree({"--demo", "--frames", "120", "--seed", "7", "--screenshot", shot.string()}), 0);
    const Picture picture(shot);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    auto wood = [](int r, int g, int b) { return r > 150 && r > g + 20 && g > b + 20; };
    EXPECT_GT(picture.Count(100, 300, 440, 600, wood), 40000)
        << "the wooden floor fills the middle of the view";
    auto skin = [](int r, int g, int b) { return r > 200 && g > 150 && b > 110 && r > b + 40; };
    EXPECT_GT(picture.Count(0, 200, 540, 700, skin), 30) << "stick figures' heads are drawn";

    auto green = [](int r, int g, int b) { return g > r + 25 && g > b + 25; };
    auto brightGreen = [](int r, int g, int b) { return g > 140 && g > r + 60 && g > b + 60; };
    const int upgrade = picture.Count(60, 830, 250, 895, brightGreen);
    const int hire = picture.Count(290, 830, 480, 895, brightGreen);
    EXPECT_GT(upgrade, 8000) << "the UPGRADE button is drawn in its green";
    EXPECT_GT(picture.Count(290, 830, 480, 895, green), 5000) << "the HIRE button is drawn";
    EXPECT_LT(hire, upgrade / 10) << "the HIRE button is not interactable, so it is dimmed";
    auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
    EXPECT_GT(picture.Count(440, 35, 515, 80, white), 150) << "the money counter's text";
    auto gold = [](int r, int g, int b) { return r > 230 && g > 160 && g < 220 && b < 80; };
    EXPECT_GT(picture.Count(370, 35, 410, 80, gold), 100) << "the coin sprite inline in the money text";
    fs::remove(shot);
}

// The loading scene at both phone sizes, before the main scene takes its place: the purple
// backdrop behind a gold title, a white tagline and the dark progress bar, all in their bands of
// the screen. Set SOIREE_LOADING_SHOTS to a folder to keep the frames (loading-WIDTH.png).
TEST(WindowSmoke, DrawsTheLoadingSceneAtPhoneSizes) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const char* folder = std::getenv("SOIREE_LOADING_SHOTS");
        const fs::path shot = folder != nullptr
                                  ? fs::path(folder) / ("loading-" + std::to_string(width) + ".png")
                                  : TempPath("loading.png");
        const fs::path store = TempPath("loading.db");
        ASSERT_EQ(
            RunSoiree({"--loading-scene", "--frames", "60", "--width", std::to_string(width), "--height",
                       std::to_string(height), "--store", store.string(), "--screenshot", shot.string()}),
            0);
        const Picture picture(shot);
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        const int all = width * height;
        auto purple = [](int r, int g, int b) { return b > 120 && b > r + 30 && r > g + 30; };
        const int backdrop = picture.Count(0, 0, width, height, purple);
        EXPECT_GT(backdrop, all / 2) << "the purple backdrop fills the screen";
        EXPECT_LT(backdrop, all * 95 / 100) << "with the title, the tagline and the bar over it";
        // Bands as fractions of the height, from the top: the title above the middle, the bar below.
        auto gold = [](int r, int g, int b) { return r > 230 && g > 180 && g < 230 && b < 140; };
        EXPECT_GT(picture.Count(0, height * 3 / 10, width, height / 2, gold), all / 120) << "the gold title";
        auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
        EXPECT_GT(picture.Count(0, height * 46 / 100, width, height * 52 / 100, white), all / 800)
            << "the tagline";
        auto dark = [](int r, int g, int b) { return r < 40 && g < 40 && b < 60; };
        EXPECT_GT(picture.Count(0, height * 68 / 100, width, height * 75 / 100, dark), all / 60) << "the bar";
        if (folder == nullptr)
            fs::remove(shot);
        fs::remove(store);
    }
}

TEST(WindowSmoke, RunsTheMainSceneAndSavesTheStoreOnQuit) {
    const fs::path shot = TempPath("main.png");
    const fs::path store = TempPath("store.db");
    ASSERT_EQ(RunSoiree({"--frames", "120", "--seed", "7", "--store", store.string(), "--screenshot",
                         shot.string()}),
              0);
    const Picture picture(shot);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The house fills the view: hardly any of the backdrop colour shows in the middle band.
    auto backdrop = [](int r, int g, int b) {
        return std::abs(r - 43) < 6 && std::abs(g - 31) < 6 && std::abs(b - 61) < 6;
    };
    EXPECT_LT(picture.Count(0, 240, 540, 720, backdrop), 540 * 480 / 10) << "the 3D view was drawn";
    auto gold = [](int r, int g, int b) { return r > 230 && g > 160 && g < 220 && b < 80; };
    EXPECT_GT(picture.Count(0, 0, 540, 240, gold), 200) << "the money counter's coin is drawn over the view";
    auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(picture.Count(270, 0, 540, 240, white), 50) << "the money counter's balance";
    EXPECT_TRUE(fs::exists(store));
    fs::remove(shot);
    fs::remove(store);
}

TEST(WindowSmoke, SigtermClosesTheWindowCleanly) {
    const fs::path store = TempPath("term.db");
    const pid_t child = fork();
    if (child == 0) {
        execl(SOIREE_WINDOW_BINARY, SOIREE_WINDOW_BINARY, "--store", store.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(store));
    fs::remove(store);
}

TEST(WindowSmoke, RefusesBadOptions) {
    EXPECT_EQ(RunSoiree({"--width", "10"}), 2);
    EXPECT_EQ(RunSoiree({"--screenshot", "x.png"}), 2);
    EXPECT_EQ(RunSoiree({"--volume", "3"}), 2);
    EXPECT_EQ(RunSoiree({"--content", ""}), 2);
    EXPECT_EQ(RunSoiree({"--record", ""}), 2);
    EXPECT_EQ(RunSoiree({"--record", "play.txt", "--demo"}), 2);
    EXPECT_EQ(RunSoiree({"--record", "play.txt", "--frames", "5", "--loading-scene"}), 2);
    EXPECT_EQ(RunSoiree({"--record", "/nonexistent/folder/play.txt", "--frames", "1"}), 2);
    EXPECT_EQ(RunSoiree({"--samples", "3"}), 2);
}

// A screenshot or a recording goes only to a regular file or a new one: anything else (a FIFO would
// hold the window up until read) is refused before the window opens, and left as it is.
TEST(WindowSmoke, RefusesOutputsThatAreNotRegularFiles) {
    const fs::path fifo = TempPath("pipe");
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const fs::path loop = TempPath("loop");
    fs::remove(loop);
    fs::create_symlink(loop, loop);
    for (const char* option : {"--screenshot", "--record"}) {
        for (const fs::path& output : {fifo, loop, fs::path("/dev/null"), fs::temp_directory_path()}) {
            EXPECT_EQ(RunSoiree({"--frames", "1", option, output.string()}), 2) << option << " " << output;
        }
    }
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    fs::remove(fifo);
    fs::remove(loop);
}

TEST(WindowSmoke, ReadsTheContentFolderItIsGiven) {
    const fs::path content = TempPath("content");
    const fs::path store = TempPath("content.db");
    fs::copy(SOIREE_CONTENT_DIR, content, fs::copy_options::recursive);
    // The complete copy has to run first, so that the later refusal can be put down to the removed
    // scene alone.
    EXPECT_EQ(RunSoiree({"--content", content.string(), "--frames", "2", "--store", store.string()}), 0);
    fs::remove(content / "main_scene.json");
    EXPECT_EQ(RunSoiree({"--content", content.string(), "--frames", "2", "--store", store.string()}), 2)
        << "the copy without its scene is refused, so the copy is what was read";
    fs::remove_all(content);
    fs::remove(store);
}

}  // namespace
