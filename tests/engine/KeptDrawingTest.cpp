// A node keeps what its drawing needs from one frame to the next (its transform to the parent,
// a sprite's or a label's quad and texture id, the colour the walk works out). After any
// change, a node drawn before draws exactly what the same node built fresh draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestBench.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

// Runs named changes against a small parent-and-child tree under a headless engine and compares
// the recorded draw batches of two histories. The change tables feed checkEveryChange, which has
// place build one tree that is drawn before the change and another that is changed before its
// first frame. Both trees must start from the same values, and one must leave the scene before the
// other is drawn, or the batches would not be comparable. The last test makes a similar comparison
// by hand, because there the change happens to the shared texture and not to a node.
struct Change {
    const char* name;
    std::function<void(Node& parent, Node& drawn)> apply;
};

// Compares with != and no tolerance, field by field, so a difference in the last bit of a
// coordinate or colour counts. Vertex order matters too: the same corners in another order are a
// mismatch.
bool sameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const DrawVertex& p = a[i];
        const DrawVertex& q = b[i];
        if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || p.r != q.r || p.g != q.g || p.b != q.b ||
            p.a != q.a)
            return false;
    }
    return true;
}

// Everything the last frame handed the backend, in order.
std::vector<DrawBatch> lastFrame(EngineTestBench& bench) {
    // Returned by value, so a caller can hold on to one frame's batches while the engine goes on
    // to draw the next.
    return bench.backend().getLastFrameBatches();
}

void expectSameFrames(const std::vector<DrawBatch>& kept, const std::vector<DrawBatch>& fresh,
                      const char* name) {
    // The fatal check leaves this function when the counts differ, which keeps fresh[i] below
    // within range. The caller's loop still goes on to its next change.
    ASSERT_EQ(kept.size(), fresh.size()) << name;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].texture, fresh[i].texture) << name;
        EXPECT_TRUE(sameVertices(kept[i].vertices, fresh[i].vertices)) << name;
    }
}

class KeptDrawing : public ::testing::Test {
protected:
    // No frame is drawn here, so a node's first frame happens inside the test that adds it.
    void SetUp() override {
        bench.writePng("images/sheet.png", 200, 100);
        bench.writePng("images/other.png", 64, 32);
        scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
    }

    // A parent (cascading colour and opacity) holding what make builds, turned and scaled so
    // every part of the transform counts.
    RefPtr<Node> place(const std::function<RefPtr<Node>()>& make, Node*& drawn) {
        RefPtr<Node> parent = Node::create();
        parent->setCascadeOpacityEnabled(true);
        parent->setCascadeColorEnabled(true);
        // These starting values differ from those the change tables set, for example position
        // 300,200 against 100,50 and opacity 200 against 40. A change that set the value already
        // there would pass even if the kept data were not refreshed.
        parent->setPosition(300, 200);
        parent->setOpacity(200);
        parent->setColor(Color3{250, 200, 150});
        RefPtr<Node> node = make();
        node->setPosition(20, 10);
        node->setRotation(15.0f);
        node->setScale(1.5f);
        node->setAnchorPoint({0.25f, 0.75f});
        parent->addChild(node);
        // A bare pointer: the parent's child list keeps the node alive once the local reference
        // goes, so drawn is valid as long as the caller holds the returned parent.
        drawn = node.get();
        return parent;
    }

    // For each change: the node is drawn, changed and drawn again; then a fresh node gets the
    // same change before its first frame. Both frames must be the same to the last bit.
    void checkEveryChange(const std::function<RefPtr<Node>()>& make, const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            Node* kept = nullptr;
            RefPtr<Node> keptParent = place(make, kept);
            scene->addChild(keptParent);
            // This frame makes the node work out and keep its drawing data. Without it the change
            // would come before the first draw, and both trees would take the same path.
            bench.engine().advance();
            change.apply(*keptParent, *kept);
            bench.engine().advance();
            const std::vector<DrawBatch> keptFrame = lastFrame(bench);
            // The old tree must go before the fresh one is drawn, or its batches would be in the
            // second frame as well.
            keptParent->removeFromParent();

            Node* fresh = nullptr;
            RefPtr<Node> freshParent = place(make, fresh);
            // Applied before the tree joins the scene, so the fresh node has no earlier drawing
            // data that could be stale.
            change.apply(*freshParent, *fresh);
            scene->addChild(freshParent);
            bench.engine().advance();
            expectSameFrames(keptFrame, lastFrame(bench), change.name);
            freshParent->removeFromParent();
        }
    }

    // Asks the cache on each call instead of storing the pointer; the replaced-picture test counts
    // on repeated calls reaching the texture its sprites use.
    Texture* sheet() { return bench.engine().getTextureCache().addImage("images/sheet.png"); }

    // Declared before scene, so it is destroyed after it: the fixture's scene reference is
    // released while the engine still exists.
    EngineTestBench bench;
    RefPtr<Scene> scene;
};

// Changes that every node takes, on the node or on its parent.
std::vector<Change> geometryAndColourChanges() {
    return {
        {"position", [](Node&, Node& n) { n.setPosition(41, 17); }},
        {"anchor",
         [](Node&, Node& n) {
             n.setAnchorPoint({0.5f, 0.0f});
         }},
        {"content size",
         [](Node&, Node& n) {
             n.setContentSize({33, 21});
         }},
        {"scale", [](Node&, Node& n) { n.setScale(0.5f); }},
        {"scale x", [](Node&, Node& n) { n.setScaleX(2.0f); }},
        {"scale y", [](Node&, Node& n) { n.setScaleY(0.25f); }},
        {"rotation", [](Node&, Node& n) { n.setRotation(-70.0f); }},
        {"no rotation", [](Node&, Node& n) { n.setRotation(0.0f); }},
        {"view turn", [](Node&, Node& n) { n.setViewTurn(40.0f, 30.0f); }},
        {"opacity", [](Node&, Node& n) { n.setOpacity(90); }},
        {"colour",
         [](Node&, Node& n) {
             n.setColor(Color3{10, 120, 240});
         }},
        {"parent moved", [](Node& p, Node&) { p.setPosition(100, 50); }},
        {"parent turned", [](Node& p, Node&) { p.setRotation(33.0f); }},
        {"parent opacity", [](Node& p, Node&) { p.setOpacity(40); }},
        {"parent colour",
         [](Node& p, Node&) {
             p.setColor(Color3{90, 255, 30});
         }},
        {"parent stops cascading",
         [](Node& p, Node&) {
             // The parent keeps its opacity of 200 and its colour, and no value of the child is
             // set. What the child inherits still changes, so its kept colour has to be worked out
             // again.
             p.setCascadeOpacityEnabled(false);
             p.setCascadeColorEnabled(false);
         }},
    };
}

TEST_F(KeptDrawing, ASpriteDrawnBeforeFollowsEveryChange) {
    // The casts to Sprite in the added entries hold because the make function passed below builds
    // a Sprite.
    std::vector<Change> changes = geometryAndColourChanges();
    changes.push_back({"flipped", [](Node&, Node& n) { static_cast<Sprite&>(n).setFlippedX(true); }});
    changes.push_back({"texture rect", [](Node&, Node& n) {
                           static_cast<Sprite&>(n).setTextureRect(Rect(100, 20, 60, 70));
                       }});
    // Changes the rect, the rotation flag, the offset and the size in one call, so the quad's
    // corners and its texture coordinates are both put to the test.
    changes.push_back({"rotated frame", [this](Node&, Node& n) {
                           static_cast<Sprite&>(n).setSpriteFrame(
                               SpriteFrame::createWithTexture(sheet(), Rect(10, 10, 40, 80), true,
                                                              Vec2(3, -2), Size(90, 50))
                                   .get());
                       }});
    changes.push_back({"other texture", [](Node&, Node& n) {
                           // The check matters because a failed load in both trees could leave
                           // both on the old sheet, and their frames would then match.
                           ASSERT_TRUE(static_cast<Sprite&>(n).setTexture("images/other.png"));
                       }});
    checkEveryChange(
        [this] {
            return RefPtr<Node>(Sprite::createWithSpriteFrame(
                SpriteFrame::createWithTexture(sheet(), Rect(0, 0, 100, 50)).get()));
        },
        changes);
}

TEST_F(KeptDrawing, ALabelDrawnBeforeFollowsEveryChange) {
    std::vector<Change> changes = geometryAndColourChanges();
    changes.push_back(
        {"text", [](Node&, Node& n) { static_cast<Label&>(n).setString("Another, longer text"); }});
    // Ten characters, as in "Gold 10000", so the label may measure the same as before. A refresh
    // that depended on a changed size would miss this one.
    changes.push_back(
        {"same-sized text", [](Node&, Node& n) { static_cast<Label&>(n).setString("Gold 20000"); }});
    changes.push_back({"font size", [](Node&, Node& n) { static_cast<Label&>(n).setFontSize(31.0f); }});
    changes.push_back({"wrap and centre", [](Node&, Node& n) {
                           auto& label = static_cast<Label&>(n);
                           label.setWrapWidth(300.0f);
                           label.setAlignment(TextAlign::Center);
                       }});
    // The extra width gives the alignment something to act on: in a box as wide as its text, left
    // and right would look alike.
    changes.push_back({"box wider than the text, right-aligned", [](Node&, Node& n) {
                           auto& label = static_cast<Label&>(n);
                           label.setAlignment(TextAlign::Right);
                           label.setContentSize({400, 60});
                       }});
    checkEveryChange([] { return RefPtr<Node>(Label::createWithSystemFont("Gold 10000", "Arial", 18)); },
                     changes);
}

// A picture replaced under a sprite (another window scale) or released and read again gives
// it another id and maybe other sizes: the next frame draws with them.
TEST_F(KeptDrawing, ASpriteFollowsItsPictureReplacedOrReadAgain) {
    // The rect starts at 50,25, away from the sheet's corner, so its texture coordinates depend on
    // the sheet's size.
    RefPtr<Sprite> sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet(), Rect(50, 25, 100, 50)).get());
    sprite->setPosition(200, 200);
    scene->addChild(sprite);
    bench.engine().advance();
    const TextureId first = lastFrame(bench).at(0).texture;

    Size pixels;
    // Loads the same file a second time to get a second id; pixels receives the size that was
    // read.
    const TextureId doubled =
        bench.backend().loadTexture(bench.engine().getFiles().resolve("images/sheet.png"), pixels);
    ASSERT_NE(doubled, 0u);
    // Stands in for a picture twice as large: a size read as 200 x 100 is passed on as 400 x 200
    // with a scale of 2.
    sheet()->replacePicture(doubled, Size(pixels.width * 2, pixels.height * 2), 2.0f);
    bench.engine().getDirector().requestRedraw();  // as the resize that brings a new scale does
    bench.engine().advance();
    EXPECT_EQ(lastFrame(bench).at(0).texture, doubled);
    // Shows that the check above means something: with equal ids it would pass even if the sprite
    // had kept its old one.
    EXPECT_NE(doubled, first);
    const std::vector<DrawBatch> afterReplacing = lastFrame(bench);

    // Built after the replacement, so it has kept nothing from the first picture and serves as the
    // reference for the older sprite's frame.
    RefPtr<Sprite> fresh =
        Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet(), Rect(50, 25, 100, 50)).get());
    fresh->setPosition(200, 200);
    sprite->removeFromParent();
    scene->addChild(fresh);
    bench.engine().advance();
    expectSameFrames(afterReplacing, lastFrame(bench), "replaced picture");

    // Set before the release, so the texture knows which file to read when the next frame needs
    // it.
    sheet()->setReloadSource(bench.engine().getFiles().resolve("images/sheet.png"), 1.0f);
    sheet()->releasePicture();
    // Confirms that the picture is really gone; otherwise finding it loaded after the next frame
    // would prove nothing.
    ASSERT_FALSE(sheet()->isPictureLoaded());
    bench.engine().getDirector().requestRedraw();
    bench.engine().advance();
    EXPECT_TRUE(sheet()->isPictureLoaded()) << "drawing reads a released picture again";
    EXPECT_EQ(lastFrame(bench).at(0).texture, sheet()->getId());
    // Reading again must give a new id, so a sprite still drawing with the released picture's id
    // would be caught here.
    EXPECT_NE(lastFrame(bench).at(0).texture, doubled);
}

}  // namespace
