// The C++ libraries of the web build, reached from the C check through plain
// functions.
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

// Box2D's own hello world: a box falls onto the ground and comes to rest.
extern "C" float CheckBox2dRestingHeight() {
    b2World world(b2Vec2(0.0f, -10.0f));

    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -10.0f);
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(50.0f, 10.0f);
    ground->CreateFixture(&groundBox, 0.0f);

    b2BodyDef boxDef;
    boxDef.type = b2_dynamicBody;
    boxDef.position.Set(0.0f, 4.0f);
    b2Body* box = world.CreateBody(&boxDef);
    b2PolygonShape shape;
    shape.SetAsBox(1.0f, 1.0f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.3f;
    box->CreateFixture(&fixture);

    for (int i = 0; i < 120; ++i) {
        world.Step(1.0f / 60.0f, 6, 2);
    }
    return box->GetPosition().y;
}

// Parses a small document and sums a list in it; -1 when parsing fails.
extern "C" int CheckJsonSum(const char* text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.contains("scores")) {
        return -1;
    }
    int sum = 0;
    for (const auto& score : document["scores"]) {
        sum += score.get<int>();
    }
    return sum;
}
