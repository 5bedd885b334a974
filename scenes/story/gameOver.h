#pragma once
#include "engine/object/game_object.h"

// The ending views: the end-of-game sequence, the ending picture with the completed case-book
// pages, its home button, and the two direct ways home at the end.

// Marks the game passed, darkens the screen and opens the ending picture 2 seconds later.
class gameOver : public eng::Component {
public:
    static void reflect(eng::Reflect<gameOver>&) {}
    void start() override;
};

// The ending picture: fades in, under "player", the child of each completed page.
class gameOverShow : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> mask;

    static void reflect(eng::Reflect<gameOverShow>& r);
    void start() override;
};

// The ending picture's home button "pass".
class gameOverShow1 : public eng::Component {
public:
    eng::Ref<eng::GameObject> pass;

    static void reflect(eng::Reflect<gameOverShow1>& r);
    void start() override;
    void Click(eng::GameObject* node);
};

// Marks the game passed and returns home at once.
class firstPathOver : public eng::Component {
public:
    static void reflect(eng::Reflect<firstPathOver>&) {}
    void start() override;
};

// Puts the ending picture straight under "Canvas_ui/Root", past the panel stack.
class GameOver_loadPanel : public eng::Component {
public:
    static void reflect(eng::Reflect<GameOver_loadPanel>&) {}
    void start() override;
};
