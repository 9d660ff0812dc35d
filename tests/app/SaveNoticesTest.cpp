// The game over a save folder that stops taking writes: the player is told once, on screen, with
// the folder, and again when a save works; what was settled meanwhile is written then.
#include "app/SaveNotices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppTestBench.h"
#include "app/GameApp.h"
#include "app/SaveNoticeLayer.h"
#include "engine/Director.h"
#include "engine/store/AtomicFileWriter.h"
#include "profile/StoredKeys.h"

namespace {

// A disk that is full until the test frees it.
class FullDisk : public StoreFileWriter {
public:
    bool full = true;
    bool replaceFile(const std::filesystem::path& target, std::string_view text,
                     std::string& error) override {
        if (full) {
            error = "cannot write " + target.string() + ": No space left on device";
            return false;
        }
        return real.replaceFile(target, text, error);
    }

private:
    AtomicFileWriter real;
};

std::vector<SaveNoticeLayer*> noticesOn(AppTestBench& bench) {
    return childrenOfType<SaveNoticeLayer>(*bench.engine->getDirector().getRunningScene());
}

TEST(SaveNoticesTest, AFullDiskIsToldOnceWithTheFolderAndAgainWhenASaveWorks) {
    AppTestBench bench;
    auto disk = std::make_shared<FullDisk>();
    const std::filesystem::path file = bench.folder / "full" / "store.txt";
    KeyValueStore store(file, disk);
    ProfileService service(store);
    ProfileService::ScopedOverride use(service);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    bench.advance(0.5);

    // The first home screen refills the empty balance: that write failed.
    std::vector<SaveNoticeLayer*> notices = noticesOn(bench);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getText(), SaveNotices::textFor(StoreWriteState::Failing, file.parent_path()));
    EXPECT_NE(notices[0]->getText().find(file.parent_path().string()), std::string::npos);
    EXPECT_EQ(notices[0]->getLocalZOrder(), SaveNoticeLayer::kZOrder);
    EXPECT_EQ(service.getGold(StoredKeys::kTotalScoreDefaultHomeInit), StoredKeys::kTotalScoreRefill)
        << "the balance is kept in memory";

    // Later failures say nothing more; the notice goes by itself.
    service.setSignCount(3);
    bench.advance(SaveNoticeLayer::kShownSeconds + SaveNoticeLayer::kFadeSeconds + 0.5);
    EXPECT_TRUE(noticesOn(bench).empty());

    disk->full = false;
    service.setMusicVolume(0.5f);
    bench.advance(0.1);
    notices = noticesOn(bench);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getText(), SaveNotices::textFor(StoreWriteState::Saved, file.parent_path()));
    KeyValueStore onDisk(file);
    EXPECT_EQ(onDisk.getInt(StoredKeys::kTotalScore, 0), StoredKeys::kTotalScoreRefill);
    EXPECT_EQ(onDisk.getInt(StoredKeys::kSignCount, 0), 3);
}

TEST(SaveNoticesTest, AFolderThatTakesWritesShowsNothing) {
    AppTestBench bench;
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    bench.advance(0.5);
    EXPECT_TRUE(noticesOn(bench).empty());
    EXPECT_EQ(bench.profile().getWriteState(), StoreWriteState::Saved);
}

TEST(SaveNoticesTest, TheTextsAreChineseAndNameTheFolder) {
    const std::string failing =
        SaveNotices::textFor(StoreWriteState::Failing, "/home/p/.local/share/quillmoor");
    const std::string saved = SaveNotices::textFor(StoreWriteState::Saved, "/home/p/.local/share/quillmoor");
    EXPECT_EQ(failing, "无法保存游戏进度，请检查文件夹：\n/home/p/.local/share/quillmoor");
    EXPECT_EQ(saved, "游戏进度已恢复保存：\n/home/p/.local/share/quillmoor");
}

}  // namespace
