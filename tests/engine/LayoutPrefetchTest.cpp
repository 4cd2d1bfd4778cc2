/*
 * Checks that layouts built ahead of time on worker threads reach the caller just as a direct load
 * would give them. Each test writes small layout files to a temporary directory, opens it through
 * Resources, gives a LayoutLoader and a list of names to a LayoutPrefetch, and collects results by
 * name with Take. Declaration order matters: the prefetch comes after the loader, resources and
 * files, so it is destroyed before the things it uses.
 */
#include "engine/LayoutPrefetch.h"

#include "engine/Image.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The process id in the path keeps test processes running at the same time apart. The directory is
// wiped before use as well as after it, so files left by an aborted run cannot influence a test.
struct Layouts {
    fs::path root = fs::temp_directory_path() / ("selvanor-prefetch-" + std::to_string(::getpid()));
    Layouts() {
        fs::remove_all(root);
        fs::create_directories(root / "layouts");
        fs::create_directories(root / "sprites" / "atlas");
        std::ofstream(root / "sprites" / "atlas" / "star.png") << "not read here";
        for (int i = 0; i < 12; ++i) {
            // Every layout names the same sprite, so the threads share the resources' cache.
            std::ofstream(root / "layouts" / ("Page" + std::to_string(i) + ".json"))
                << R"({"root": {"name": "Page)" << i << R"(", "children": [
                       {"name": "Star", "widgets": [{"kind": "image", "atlas": "atlas",
                                                     "sprite": "star"}]},
                       {"name": "Extra)"
                << i << R"("}]}})";
        }
        // This is valid JSON, but its root is a number instead of an object, so the failure comes
        // from building the layout and not from parsing.
        std::ofstream(root / "layouts" / "Broken.json") << R"({"root": 5})";
    }
    ~Layouts() { fs::remove_all(root); }
};

TEST(LayoutPrefetch, HandsOverEachLayoutAsTheLoaderBuildsItInAnyOrderWithAnyNumberOfThreads) {
    Layouts files;
    const engine::Resources resources({files.root});
    engine::LayoutLoader loader(&resources);
    // There are 14 names, so 16 threads are more than there is work for, and with 0 threads Take
    // must still deliver every page.
    for (unsigned threads : {0u, 1u, 3u, 16u}) {
        std::vector<std::string> names;
        for (int i = 0; i < 12; ++i) {
            names.push_back("Page" + std::to_string(i));
        }
        names.push_back("Broken");
        names.push_back("Absent");
        engine::LayoutPrefetch prefetch(loader, names, threads);
        // The last first: taken before any thread reaches it, or after one built it.
        for (int i = 11; i >= 0; --i) {
            auto layout = prefetch.Take("Page" + std::to_string(i));
            ASSERT_TRUE(layout) << threads << ": " << layout.ErrorMessage();
            EXPECT_EQ(layout->root->Name(), "Page" + std::to_string(i));
            ASSERT_EQ(layout->root->ChildCount(), 2u);
            EXPECT_EQ(layout->root->Child(1).Name(), "Extra" + std::to_string(i));
            const auto* image = layout->root->Child(0).GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->GetSprite(), resources.FindSprite("atlas", "star"))
                << "one sprite object for every layout";
        }
        auto broken = prefetch.Take("Broken");
        ASSERT_FALSE(broken);
        // Comparing with a direct load proves that the prefetch passes the loader's own message on
        // unchanged.
        EXPECT_EQ(broken.ErrorMessage(), loader.Load("Broken").ErrorMessage());
        EXPECT_FALSE(prefetch.Take("Absent"));
        EXPECT_FALSE(prefetch.Take("Page3")) << "each layout is handed over once";
        EXPECT_FALSE(prefetch.Take("NotAsked"));
    }
}

TEST(LayoutPrefetch, LeavingWithLayoutsNotTakenWaitsForTheThreads) {
    Layouts files;
    const engine::Resources resources({files.root});
    engine::LayoutLoader loader(&resources);
    for (int round = 0; round < 20; ++round) {
        // One of four layouts is taken, so the others may be queued, in progress or done when the
        // round ends. Twenty rounds vary that timing.
        engine::LayoutPrefetch prefetch(loader, {"Page0", "Page1", "Page2", "Page3"}, 4);
        EXPECT_TRUE(prefetch.Take("Page2"));
    } // the destructor joins; ASan reports a tree built after it was gone
}

} // namespace
