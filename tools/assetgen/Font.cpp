// The caption font: DejaVu Sans from the system, under the name the game asks for.

#include "Recipe.h"

#include <filesystem>
#include <stdexcept>

void addFontRecipes(Recipes& recipes)
{
    const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    const auto size = std::filesystem::file_size(font, error);
    recipes.push_back({"./fonts/abcde.fgh", "", {"Font.cpp"}, font.string() + " " + std::to_string(error ? 0 : size),
                       [font](const std::filesystem::path& out) {
                           if (!std::filesystem::copy_file(font, out, std::filesystem::copy_options::overwrite_existing))
                               throw std::runtime_error("cannot copy " + font.string());
                       }});
}
