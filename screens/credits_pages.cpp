#include "screens/credits_pages.h"

// Body lines stand at y 11, 73, 135, 197, 259, 321, 383 and 445; each entry
// below is lines 1 to 8 in order.
const CreditsPage creditsPages[creditsPageCount] = {
    // 0
    {"Woolblast", 50, {}},
    // 1
    {"Programming", 50, {nullptr, nullptr, "Tobias Wetherby"}},
    // 2
    {"Concept and Design", 50, {nullptr, nullptr, "Tobias Wetherby", "Marnie Quillfeather"}},
    // 3
    {"Prerelease Testing",
     50,
     {nullptr, nullptr, "Gus \"Two Clicks\" Holloway", "Petra \"Lambchop\" Vance", "Dudley \"Crosshair\" Pemberton",
      "Iona \"Baa Baa\" Ruskin", "Felix \"Mint Sauce\" Carraway"}},
    // 4
    {nullptr, 0, {}},
    // 5
    {"Agatha \"The Shearer\" Brindle",
     130,
     {nullptr, "Dedicated to", nullptr, "without whom there", "would be", "no Woolblast"}},
    // 6
    {nullptr,
     0,
     {"no irritation", "no aggravation", "no pain", "no suffering", "no nausea", "no war", "no strife", "no agony"}},
    // 7
    {nullptr,
     0,
     {nullptr, "no people", "cringing at the", "slightest conversational", "reference to sheep...", nullptr, nullptr,
      "...vengence is mine..."}},
    // 8
    {nullptr, 0, {}},
    // 9: the legal notice
    {"Legal Notice",
     50,
     {nullptr, nullptr, "Copyright (c) 2026", "the Woolblast developers", nullptr, "Woolblast is free software",
      "under the MIT licence."}},
    // 10
    {nullptr,
     0,
     {"Anyone who obtains a copy", "may use, copy, modify,", "merge, publish, distribute,",
      "sublicense and sell copies", "of it, free of charge, and", "let others do the same,",
      "provided the copyright notice", "and this permission notice"}},
    // 11
    {nullptr,
     0,
     {"are included in all copies", "or substantial portions.", nullptr, "The software is provided",
      "\"as is\", without warranty", "of any kind, express or implied,", "including but not limited to the",
      "warranties of merchantability,"}},
    // 12
    {nullptr,
     0,
     {"fitness for a particular purpose", "and noninfringement. In no event", "shall the authors or copyright",
      "holders be liable for any claim,", "damages or other liability,", "arising from, out of or in",
      "connection with the software", "or its use or other dealings in it."}},
    // 13
    {nullptr, 0, {nullptr, nullptr, "The licence in full", "is in the file LICENSE", "that comes with the game."}},
    // 14
    {nullptr, 0, {}},
    // 15
    {nullptr, 0, {nullptr, nullptr, "And now for something", "completely different..."}},
    // 16: the recipe
    {"Strawberry-Rhubarb Pie",
     10,
     {nullptr, "pastry for 9-inch two-crust pie", "3 cups sliced rhubarb", "3 cups sliced strawberries",
      "1 1/2 cups sugar", "1/3 cup all-purpose flour", "2 tablespoons butter"}},
    // 17
    {nullptr,
     0,
     {"Preheat oven to 425 degrees. Prepare pastry.", "Mix the sugar and flour; sprinkle",
      "a quarter of it over the pastry", "in the pie plate. Heap the rhubarb", "and strawberries on top and",
      "sprinkle with the rest of the", "sugar mixture. Dot with butter", "and cover with the top crust."}},
    // 18
    {nullptr,
     0,
     {"Seal and flute the edge and cut", "slits in the top. Bake 40 to 50", "minutes, until the crust is",
      "brown and the juice bubbles.", "Cool before serving."}},
    // 19
    {nullptr, 0, {}},
    // 20: the maker
    {"Quenlar Technologies LTD",
     50,
     {nullptr, nullptr, "17 Tollgate Lane", "Fleeceborough FB3 9LW", nullptr, nullptr, "hello@quenlar.example"}},
    // 21
    {nullptr, 0, {}},
};
