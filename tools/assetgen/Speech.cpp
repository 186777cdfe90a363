// Every spoken line: written here as text, spoken by espeak-ng in a voice per character,
// shaped by sox (pitch, grit, room) and brought to the common speech loudness. A line with words
// is made again in every language the game speaks, from its catalog, by the same character's
// voice speaking that language; cries and laughs are the same in every language.

#include "Loudness.h"
#include "Recipe.h"
#include "Sound.h"
#include "Synth.h"
#include "Words.h"

#include <functional>
#include <stdexcept>

namespace {

struct Voice {
    const char* name;
    const char* espeak;  // voice+variant
    int speed;           // words per minute
    int pitch;           // 0..99
    const char* shaping; // sox effects
};

// espeak-ng's voice for each language the game speaks besides English.
const std::pair<const char*, const char*> espeakLanguages[] = {{"de", "de"}, {"fr", "fr-fr"}, {"es", "es"}, {"ru", "ru"}};

// The character's voice speaking `language`: the same variant, in that language's voice.
std::string espeakVoice(const Voice& voice, const std::string& language)
{
    if (language == "en")
        return voice.espeak;
    const std::string variant = std::string(voice.espeak).substr(std::string(voice.espeak).find('+'));
    for (const auto& [code, espeak] : espeakLanguages)
        if (language == code)
            return espeak + variant;
    throw std::runtime_error("no espeak-ng voice for the language " + language);
}

// The cast. Speeds and pitches were picked by ear for a B-movie barbarian tale.
const Voice hero{"hero", "en-us+m3", 150, 22, "pitch -260 bass +6 overdrive 5 15 treble -3 reverb 10 60 20"};
const Voice heroShout{"hero shout", "en-us+m3", 165, 40, "pitch -200 bass +5 overdrive 12 20 reverb 15 60 30"};
const Voice narrator{"narrator", "en-gb-x-rp+m1", 128, 32, "pitch -160 bass +5 treble -2 reverb 30 50 80"};
const Voice thug{"thug", "en-us+m7", 150, 18, "pitch -330 overdrive 8 10 lowpass 3500"};
const Voice mage{"mage", "en-gb+grandpa", 128, 48, "pitch -80 echo 0.8 0.7 45 0.35 reverb 40 40 60"};
const Voice announcer{"announcer", "en-us+announcer", 135, 35, "pitch -150 bass +4 overdrive 3 reverb 25 50 70"};
// The demonic variant whistles near 7 kHz once pitched down; the low-pass takes it out.
const Voice demon{"demon", "en+Demonic", 95, 10, "pitch -650 overdrive 14 20 lowpass 3800 reverb 25 50 50"};
const Voice brute{"brute", "en+m7", 120, 5, "pitch -720 overdrive 14 10 lowpass 2200"};
const Voice knight{"knight", "en+croak", 105, 20, "pitch -420 flanger 2 3 -40 70 0.7 overdrive 8 lowpass 3500 reverb 25"};
const Voice amazon{"amazon", "en+f4", 170, 72, "pitch 120 overdrive 3 reverb 12"};
const Voice designer{"designer", "en+m1", 170, 55, "pitch -40 reverb 8"};

struct Part {
    const Voice* voice = nullptr;
    std::string language = "en";  // spoken in
    std::string text;
    std::string extra;        // more sox effects for this part only
    double gapAfter = 0.15;   // seconds of silence before the next part
    std::function<Sound()> synth;  // instead of a voice
    double synthGain = 1.0;
    double advance = -1;  // when set, the next part starts this long after this one starts
};

Sound speak(const Part& part)
{
    const std::string command = "espeak-ng -v " + shellQuote(espeakVoice(*part.voice, part.language)) + " -s " +
                                std::to_string(part.voice->speed) + " -p " + std::to_string(part.voice->pitch) +
                                " -a 160 --stdout " + shellQuote(part.text) +
                                " | sox -R -q -t wav - -t f32 -r 44100 -c 1 - gain -12 " + part.voice->shaping +
                                (part.extra.empty() ? "" : " gain -6 " + part.extra);
    Sound sound = readCommand(command);
    trimSilence(sound, -45, 0.03);
    return sound;
}

Sound assemble(const std::vector<Part>& parts)
{
    Sound line = silence(0.0);
    double at = 0;
    for (const Part& part : parts) {
        Sound piece = part.synth ? part.synth() : speak(part);
        if (part.synth)
            for (float& v : piece.data)
                v = static_cast<float>(v * part.synthGain);
        else
            normalise(piece, -14);
        mixInto(line, piece, at, 1.0);
        at += part.advance >= 0 ? part.advance : piece.seconds() + part.gapAfter;
    }
    return line;
}

void addLine(Recipes& recipes, const std::string& path, std::vector<Part> parts)
{
    std::string params;
    bool usesSynth = false;
    for (const Part& part : parts) {
        if (part.voice)
            params += std::string(part.voice->name) + "|" + espeakVoice(*part.voice, part.language) + "|" +
                      std::to_string(part.voice->speed) +
                      "|" + std::to_string(part.voice->pitch) + "|" + part.voice->shaping + "|";
        params += part.text + "|" + part.extra + "|" + std::to_string(part.gapAfter) + "|" +
                  std::to_string(part.synthGain) + "|" + std::to_string(part.advance) + "\n";
        usesSynth = usesSynth || bool(part.synth);
    }
    std::vector<std::string> sources = withCore(soundCore, {"Speech.cpp", "Words.cpp", "Words.h"});
    if (usesSynth)
        sources.push_back("Effects.cpp");
    recipes.push_back({path, "", sources, params, [parts](const std::filesystem::path& out) {
                           Sound line = assemble(parts);
                           levelTo(line, voiceLoudness);
                           fadeEdges(line, 0.004, 0.03);
                           writeOgg(line, out);
                       }});
}

Part say(const Voice& voice, std::string text, double gap = 0.15, std::string extra = "")
{
    Part part;
    part.voice = &voice;
    part.language = speakingLanguage();
    part.text = std::move(text);
    part.gapAfter = gap;
    part.extra = std::move(extra);
    return part;
}

// An effect under the line; the next part starts `advance` seconds after it does.
Part effect(std::string name, std::function<Sound()> synth, double gain, double advance)
{
    Part part;
    part.text = std::move(name);
    part.synth = std::move(synth);
    part.synthGain = gain;
    part.advance = advance;
    return part;
}

}  // namespace

namespace {

// The lines with words, in the language the thread speaks; each into that language's folder.
void addWordedLines(Recipes& recipes)
{
    const std::string language = speakingLanguage();
    auto line = [&](const std::string& path, std::vector<Part> parts) {
        addLine(recipes, localisedPath(path, language), std::move(parts));
    };
    const std::string varrok = "./sounds/actors/thevarrok/";
    // Pick-ups.
    line(varrok + "powerup/cigar1.ogg", {say(hero, _("Mmm. A good cigar."))});
    line(varrok + "powerup/cigar2.ogg", {say(hero, _("Smoke 'em if you got 'em."))});
    line(varrok + "powerup/cigar3.ogg", {say(hero, _("Now we're talking."))});
    line(varrok + "powerup/ale1.ogg", {say(hero, _("Ahh! Cold ale."))});
    line(varrok + "powerup/ale2.ogg", {say(heroShout, _("Cheers!"))});
    line(varrok + "powerup/ale3.ogg", {say(hero, _("That's the stuff."))});
    line(varrok + "powerup/ale4.ogg", {say(hero, "Burp!", 0.1, "tempo 0.6"), say(hero, _("Another!"))});
    line(varrok + "level1start.ogg", {say(hero, _("Those bastards are gonna pay."))});
    // Taunts, one per file name.
    const std::string taunts = varrok + "taunts/";
    line(taunts + "cat1/die.ogg", {say(heroShout, _("Die!"))});
    line(taunts + "cat1/eatShit.ogg", {say(heroShout, _("Eat shit!"))});
    line(taunts + "cat1/fuckOff.ogg", {say(heroShout, _("Fuck off!"))});
    line(taunts + "cat1/isThatAll.ogg", {say(hero, _("Is that all you've got?"))});
    line(taunts + "cat1/sucker.ogg", {say(heroShout, _("Sucker!"))});
    line(taunts + "cat2/allHail.ogg", {say(heroShout, _("All hail the Varrok!"))});
    line(taunts + "cat2/comeGetSome.ogg", {say(heroShout, _("Come get some!"))});
    line(taunts + "cat2/kickYourAss.ogg", {say(hero, _("I'm gonna kick your ass!"))});
    line(taunts + "cat2/yippikayay.ogg", {say(heroShout, _("Yippee ki yay!"))});
    line(taunts + "cat3/magic.ogg", {say(hero, _("Your magic is nothing!"))});
    line(taunts + "cat3/plague.ogg", {say(hero, _("You're the plague. I'm the cure."))});
    line(taunts + "cat3/skull.ogg", {say(hero, _("I'll drink ale from your skull!"))});
    line(taunts + "cat3/snakes.ogg", {say(hero, _("Crawl back to your snakes!"))});

    // The menus.
    line("./sounds/menu/puppies.ogg", {say(announcer, _("Puppies. How cute."))});
    line("./sounds/menu/steel2.ogg", {say(announcer, _("Nerves of steel."))});
    line("./sounds/menu/oneManArmy.ogg", {say(demon, _("One man army!"))});
    line("./sounds/menu/load1.ogg", {say(announcer, _("No saved game."))});
    line("./sounds/menu/load2.ogg", {say(announcer, _("Nothing to load."))});
    line("./sounds/menu/save1.ogg", {say(announcer, _("Map saved."))});
    line("./sounds/menu/save2.ogg", {say(announcer, _("Game saved."))});
    line("./sounds/menu/notsaved.ogg", {say(announcer, _("Not saved."))});
    line("./sounds/menu/tivolanEpic.ogg",
         {effect("hit", [] { return orchestraHit(0.9, 55, 7); }, 0.8, 0.35), say(demon, _("The Varrok!"), 0)});

    // The cutscenes: the captions, spoken.
    // TRANSLATORS: the narrator's lines of the opening story, spoken in pieces with pauses
    // between; they say what the captions say.
    const std::string cut = "./sounds/cutscenes/";
    line(cut + "intro0.ogg",
         {say(narrator, _("Once upon a time, there was a varrok,"), 0.25),
          say(narrator, _("and he was elected by the people for his AWESOMENESS."), 0.35),
          say(narrator, _("And yea, he cared for the people of his domains."))});
    line(cut + "intro1.ogg", {say(narrator, _("One day, an evil force came to disrupt the peace."))});
    line(cut + "intro2.ogg",
         {say(narrator, _("The king and most of his people were slaughtered."), 0.45),
          say(narrator, _("And verily..."), 0.6), say(narrator, _("the varrok"), 0.35), say(narrator, _("was"), 0.35),
          say(narrator, _("pissed."), 0, "tempo 0.8")});
    line(cut + "intro3.ogg",
         {effect("knock", [] { return doorKnock(3); }, 0.8, 0.75),
          say(thug, _("Open up, asshole, we know you're there."), 0.4),
          say(mage, _("Take this boomstick, varrok. It's a gift from the high mages."), 0.4),
          say(hero, _("Who the fuck are you?"))});
    line(cut + "intro5.ogg",
         {effect("chord", [] { return powerChord(1.6, 82.4, 5); }, 0.7, 0.15), say(heroShout, _("Let's wreck!"), 0)});
    line(cut + "babes.ogg", {say(hero, _("Uhh... babes."), 0.4), say(hero, _("Too bad they're not on my side."))});
}

}  // namespace

void addSpeechRecipes(Recipes& recipes)
{
    for (const std::string& language : languages()) {
        Speaking speaking(language);
        addWordedLines(recipes);
    }
    // Cries, laughs and roars: no words to translate.
    const std::string varrok = "./sounds/actors/thevarrok/";
    // The scream is a long vowel stretched, bent upwards and shaken.
    addLine(recipes, varrok + "scream.ogg",
            {say(heroShout, "Aaaaaaaah!", 0, "tempo 0.45 bend 0.05,500,0.6 tremolo 9 35 overdrive 10")});
    addLine(recipes, varrok + "taunts/cat1/laugh1.ogg", {say(hero, "Ha ha ha ha ha!", 0, "tempo 0.9")});
    addLine(recipes, "./sounds/actors/badbrother/wound0.ogg", {say(brute, "Ugh!")});
    addLine(recipes, "./sounds/actors/badbrother/wound1.ogg", {say(brute, "Gah!")});
    addLine(recipes, "./sounds/actors/bitter/wound.ogg", {say(knight, "Argh!")});
    addLine(recipes, "./sounds/actors/amazongirl/wound.ogg", {say(amazon, "Aah!")});
    addLine(recipes, "./sounds/actors/bizarrovarrok/rooor.ogg", {say(demon, "Rooooaaaarrr!", 0, "tempo 0.8")});
    addLine(recipes, "./sounds/actors/creditsenemy/auchis.ogg", {say(designer, "Auch! Auchis!")});
    addLine(recipes, "./sounds/cutscenes/intro4.ogg",
            {effect("pump", [] { return gunCock(11); }, 0.9, 0.7), say(hero, "Heh. Heh. Heh.", 0, "tempo 0.8")});
}
