// Sprites and backgrounds named by web addresses: an empty slot at once, then the image and
// the Image Loaded event with its map; a 404 gives the event and leaves the slot empty.
#include <chrono>
#include <thread>

#include "engine/background/background.h"
#include "engine/networking/http_client.h"
#include "engine/run/image_downloads.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"
#include "engine/texture/texture_table.h"
#include "tests/loader/loader_fixture.h"
#include "tests/networking/http_test_server.h"
#include "tests/networking/network_fixture.h"
#include "tools/formpack/texture_pages.h"

namespace {

// Serves a small PNG and a 404 from a server in the test process and checks how sprite and
// background slots fill from them. Adding or replacing by address goes through the download
// starters set in SetUp, and the slot's number comes back as the event's id. NextEvent runs async
// stages until the handler has recorded an event, then takes it out, and the test looks at the
// slot again. Each request's event is taken before the next request starts, since NextEvent
// expects exactly one.
class ImageDownload : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        Texture_Init();
        Sprite_Init();
        Background_Init();
        Async_Clear();
        Async_SetStepService(HTTP_PollWorkers);
        // The sprite and background code reach the downloader through these hooks; TearDown sets
        // them back to null so that they do not stay set for other tests.
        Sprite_SetDownloadStarter(ImageDownload_StartSprite);
        Background_SetDownloadStarter(ImageDownload_StartBackground);
        GiveHandler(Object_Lookup(0), kEventOther, kAsyncEventImageLoaded, 1);
        ObjectLists_Build();
        // The 12 by 7 size differs in both directions, so swapped width and height would show in
        // the checks below.
        const std::vector<uint8_t> png = Png_Encode(loader_test::Solid(12, 7));
        server_.Serve("/x.png", 200, std::string(png.begin(), png.end()));
        server_.Serve("/gone.png", 404, "not here");
    }
    void TearDown() override {
        // No gate has to be opened first: the paths served here are answered at once. The wait
        // comes before the tables are shut down, so no download is still running then.
        HTTP_WaitForWorkers();
        Async_Clear();
        Async_SetStepService(nullptr);
        Sprite_SetDownloadStarter(nullptr);
        Background_SetDownloadStarter(nullptr);
        // The tables go down in the reverse of the order in which SetUp brought them up.
        Background_Shutdown();
        Sprite_Shutdown();
        Texture_Shutdown();
        NetworkTest::TearDown();
    }
    // Async stages until the event has come, at most 10 s.
    SNetEvent NextEvent() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (events_.empty() && std::chrono::steady_clock::now() < end) {
            HandleAsync();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Taking the events empties the list, so the next call waits for a new event instead of
        // finding this one again.
        std::vector<SNetEvent> events = Take();
        EXPECT_EQ(events.size(), 1u);
        // After a timeout this is an empty event, whose numbers read as -999, so the caller's
        // checks fail without reading past the end of an empty list.
        return events.empty() ? SNetEvent{} : events[0];
    }
    CTestServer server_;
};

TEST_F(ImageDownload, SpritesAndBackgroundsFillOnTheirEventAndStayEmptyOnA404) {
    struct Case {
        const char* path;
        int httpStatus;
        bool filled;
    };
    // Both cases take the same steps, so the 404 shows that the event comes just the same and only
    // the slot's contents differ.
    for (const Case c : {Case{"/x.png", 200, true}, Case{"/gone.png", 404, false}}) {
        const std::string url = server_.Url(c.path);
        // Sprites.
        const int sprite = Sprite_Add(url.c_str(), 1, false, false, false, false, 0, 0);
        ASSERT_GE(sprite, 0) << c.path;
        EXPECT_EQ(Sprite_Data(sprite)->frameCount, 0) << "empty until the event";
        // Not const, because the map lookup by [] on texts below may insert a missing key.
        SNetEvent event = NextEvent();
        EXPECT_EQ(event.texts["filename"], url);
        EXPECT_EQ(event["id"], sprite);
        EXPECT_EQ(event["http_status"], c.httpStatus);
        EXPECT_EQ(event["status"], 0) << "a body came either way";
        EXPECT_EQ(Sprite_Data(sprite)->frameCount, c.filled ? 1 : 0) << c.path;
        if (c.filled) {
            EXPECT_EQ(Sprite_Data(sprite)->width, 12);
            EXPECT_EQ(Sprite_Data(sprite)->height, 7);
        }
        // A replace by URL answers false at once and fills the slot on its event.
        EXPECT_FALSE(Sprite_Replace(sprite, url.c_str(), 1, false, false, false, false, 0, 0));
        event = NextEvent();
        EXPECT_EQ(event["id"], sprite);
        // In the good case the slot was already full, so a count of 1 rather than 2 shows that the
        // new image took the old one's place.
        EXPECT_EQ(Sprite_Data(sprite)->frameCount, c.filled ? 1 : 0) << c.path;

        // Backgrounds.
        const int background = Background_Add(url.c_str(), false, false, false);
        ASSERT_GE(background, 0);
        EXPECT_EQ(Background_Data(background)->GetWidth(), 0) << "empty until the event";
        event = NextEvent();
        EXPECT_EQ(event.texts["filename"], url);
        EXPECT_EQ(event["id"], background);
        EXPECT_EQ(event["http_status"], c.httpStatus);
        EXPECT_EQ(event["status"], 0);
        EXPECT_EQ(Background_Data(background)->GetWidth(), c.filled ? 12 : 0) << c.path;
        EXPECT_EQ(Background_Data(background)->GetHeight(), c.filled ? 7 : 0) << c.path;
        // A fresh slot, unlike the sprite case above: a width of 12 here can only come from the
        // replace, not from the earlier add.
        const int other = Background_CreateEmpty();
        EXPECT_FALSE(Background_Replace(other, url.c_str(), false, false, false));
        event = NextEvent();
        EXPECT_EQ(event["id"], other);
        EXPECT_EQ(Background_Data(other)->GetWidth(), c.filled ? 12 : 0) << c.path;
    }
}

}  // namespace
