"""Sounds: effects and the home music synthesised with sox, voices spoken by espeak-ng.

Every file ends as a mono MP3 encoded by lame. sox runs in repeatable mode (-R) so that
noise-based effects come out the same on every run.
"""

import os
import shutil
import subprocess
import tempfile

RATE = 22050

# What each voice file says, in Mandarin: the characters, and the pinyin that is spoken.
# espeak-ng's "cmn" voice reads characters as pinyin spelled out in English ("san one"),
# so the generator speaks the pinyin through the "cmn-latn-pinyin" voice instead.
RANK_WORDS = {3: ("三", "san1"), 4: ("四", "si4"), 5: ("五", "wu3"), 6: ("六", "liu4"), 7: ("七", "qi1"),
              8: ("八", "ba1"), 9: ("九", "jiu3"), 10: ("十", "shi2"), 11: ("勾", "gou1"),
              12: ("圈", "quan1"), 13: ("K", "K"), 14: ("尖", "jian1"), 15: ("二", "er4")}
NAMED_VOICES = {
    "Card_Straight": ("顺子", "shun4 zi5"),
    "Card_DoubleLine": ("连对", "lian2 dui4"),
    "Card_Three": ("三张", "san1 zhang1"),
    "Card_Three_Take_One": ("三带一", "san1 dai4 yi1"),
    "Card_Three_Take_Double": ("三带一对", "san1 dai4 yi2 dui4"),
    "SShun": ("三顺", "san1 shun4"),
    "Card_Plane": ("飞机", "fei1 ji1"),
    "Card_Bomb": ("炸弹", "zha4 dan4"),
    "Card_Four_Take_2": ("四带二", "si4 dai4 er4"),
    "Card_Four_Take_2Double": ("四带两对", "si4 dai4 liang3 dui4"),
    "Card_Rocket": ("火箭", "huo3 jian4"),
    "Pass2": ("不要", "bu2 yao4"),
    "Da": ("大你", "da4 ni3"),
}
VOICE = "cmn-latn-pinyin"
# (folder, letter, espeak pitch 0..99, words per minute)
VOICES = [("audio/effect", "M", 28, 165), ("audio/FemaleSound", "W", 88, 175)]


def voice_lines():
    """{name: (characters, pinyin)} for every announcement of a play."""
    lines = {}
    for score, (chars, pinyin) in RANK_WORDS.items():
        lines[f"Card_Single_{score}"] = (chars, pinyin)
        lines[f"Card_Double_{score}"] = ("对" + chars, "dui4 " + pinyin)
    lines.update(NAMED_VOICES)
    return lines


def voice_files():
    """Relative paths of every voice file, both voices."""
    out = []
    for folder, letter, _, _ in VOICES:
        for name in sorted(voice_lines()):
            out.append(f"{folder}/Audio_{name}_{letter}.mp3")
    return out


def _run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _sox(*args):
    _run(["sox", "-R", "-V1"] + [str(a) for a in args])


def _synth(path, seconds, *synth_and_effects):
    _sox("-n", "-r", RATE, "-c", 1, "-b", 16, path, "synth", seconds, *synth_and_effects)


def _lame(wav, mp3, bitrate):
    os.makedirs(os.path.dirname(mp3), exist_ok=True)
    _run(["lame", "--silent", "-m", "m", "-b", str(bitrate), "--resample", "22.05", "--noreplaygain",
          wav, mp3])


class Workspace:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="quillmoor-sound-")
        self.n = 0

    def tmp(self, stem="t"):
        self.n += 1
        return os.path.join(self.dir, f"{stem}{self.n}.wav")

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def _mix(ws, parts, out, *effects):
    """parts: list of (offset seconds, wav). Mixes them into out, normalised."""
    padded = []
    for offset, wav in parts:
        p = ws.tmp("pad")
        _sox(wav, p, "pad", f"{offset:.4f}")
        padded.append(p)
    if len(padded) == 1:
        _sox(padded[0], out, "norm", -1, *effects)
    else:
        _sox("-m", *padded, out, "norm", -1, *effects)


def _note(ws, freq, seconds, kind="pluck", gain=-6):
    p = ws.tmp("note")
    _synth(p, seconds, kind, f"{freq:.2f}", "fade", "q", 0.004, seconds, seconds * 0.85, "gain", gain)
    return p


def _effects(ws, out_dir):
    made = {}

    def emit(rel, wav, bitrate=48):
        _lame(wav, os.path.join(out_dir, rel), bitrate)
        made[rel] = True

    # Button: a short wooden tick.
    a = ws.tmp()
    _synth(a, 0.07, "sine", "1400-700", "fade", "q", 0.002, 0.07, 0.06, "gain", -3)
    b = ws.tmp()
    _synth(b, 0.03, "pinknoise", "highpass", 2000, "fade", "q", 0.001, 0.03, 0.028, "gain", -14)
    w = ws.tmp()
    _mix(ws, [(0, a), (0, b)], w, "gain", -3)
    emit("audio/common/Audio_Button_Click.mp3", w)

    # Card: a crisp snap of paper.
    a = ws.tmp()
    _synth(a, 0.05, "whitenoise", "highpass", 2500, "lowpass", 7000, "fade", "q", 0.001, 0.05, 0.045)
    b = ws.tmp()
    _synth(b, 0.04, "sine", "900-500", "fade", "q", 0.001, 0.04, 0.035, "gain", -8)
    w = ws.tmp()
    _mix(ws, [(0, a), (0.002, b)], w, "gain", -4)
    emit("audio/effect/Audio_Card_Click.mp3", w)

    # Dispatch: a riffle of cards, one flick after another.
    tick = ws.tmp()
    _synth(tick, 0.028, "pinknoise", "highpass", 1800, "fade", "q", 0.001, 0.028, 0.024, "pad", 0, 0.05)
    w = ws.tmp()
    _sox(tick, w, "repeat", 17, "norm", -3, "fade", "q", 0, "-0", 0.25)
    emit("audio/effect/Special_Dispatch.mp3", w)

    # A player sits down: a gentle two-note chime.
    w = ws.tmp()
    _mix(ws, [(0, _note(ws, 659.25, 0.6)), (0.12, _note(ws, 987.77, 0.7))], w, "gain", -4)
    emit("audio/effect/Player_Come_In.mp3", w)

    # Win: a bright rising arpeggio ending on a held chord.
    parts = [(i * 0.11, _note(ws, f, 0.9)) for i, f in enumerate((523.25, 659.25, 783.99, 1046.5))]
    parts += [(0.5, _note(ws, 783.99, 1.2, "triangle", -14)), (0.5, _note(ws, 1046.5, 1.2, "triangle", -14))]
    w = ws.tmp()
    _mix(ws, parts, w, "reverb", 30, "gain", -3)
    emit("audio/effect/Audio_You_Win.mp3", w)

    # Lose: three falling soft notes.
    parts = [(i * 0.28, _note(ws, f, 0.9, "triangle", -8)) for i, f in enumerate((392.0, 329.63, 261.63))]
    w = ws.tmp()
    _mix(ws, parts, w, "lowpass", 2500, "reverb", 25, "gain", -4)
    emit("audio/effect/Audio_You_Lose.mp3", w)

    # Gold: coins ringing one after another.
    freqs = (2093.0, 2637.0, 2349.3, 3136.0, 2793.8, 3520.0, 2637.0, 3136.0)
    parts = [(i * 0.07, _note(ws, f, 0.35, "sine", -10)) for i, f in enumerate(freqs)]
    w = ws.tmp()
    _mix(ws, parts, w, "reverb", 20, "gain", -4)
    emit("audio/effect/Audio_Get_Gold.mp3", w)

    # Straight: one whoosh sweeping past.
    whoosh = ws.tmp()
    _synth(whoosh, 0.6, "pinknoise", "sinc", "600-3500", "fade", "q", 0.25, 0.6, 0.3, "gain", -2)
    w = ws.tmp()
    _sox(whoosh, w, "norm", -3)
    emit("audio/effect/CardType_One_Line.mp3", w)

    # Pairs in a row: two quick whooshes.
    w = ws.tmp()
    short = ws.tmp()
    _synth(short, 0.35, "pinknoise", "sinc", "700-4000", "fade", "q", 0.12, 0.35, 0.2)
    _mix(ws, [(0, short), (0.22, short)], w, "gain", -3)
    emit("audio/effect/CardType_Double_Line.mp3", w)

    # Aircraft: an engine drone passing by.
    a = ws.tmp()
    _synth(a, 1.6, "sawtooth", "85-150", "sawtooth", "87-152", "lowpass", 900, "tremolo", 22, 35,
           "fade", "q", 0.3, 1.6, 0.6)
    b = ws.tmp()
    _synth(b, 1.6, "brownnoise", "lowpass", 1200, "fade", "q", 0.4, 1.6, 0.6, "gain", -6)
    w = ws.tmp()
    _mix(ws, [(0, a), (0, b)], w, "gain", -3)
    emit("audio/effect/CardType_Aircraft.mp3", w)

    # Bomb: a deep blast.
    boom = ws.tmp()
    _synth(boom, 1.3, "brownnoise", "lowpass", 700, "fade", "q", 0.005, 1.3, 1.2)
    thump = ws.tmp()
    _synth(thump, 0.6, "sine", "90-35", "fade", "q", 0.003, 0.6, 0.5)
    w = ws.tmp()
    _mix(ws, [(0, boom), (0, thump)], w, "overdrive", 8, "gain", -4)
    emit("audio/effect/CardType_Bomb.mp3", w)

    # Missile: a rising hiss and whistle, then a blast.
    hiss = ws.tmp()
    _synth(hiss, 0.8, "pinknoise", "highpass", 1500, "fade", "q", 0.5, 0.8, 0.05, "gain", -6)
    whistle = ws.tmp()
    _synth(whistle, 0.8, "sine", "300-1800", "fade", "q", 0.3, 0.8, 0.05, "gain", -10)
    w = ws.tmp()
    _mix(ws, [(0, hiss), (0, whistle), (0.78, boom), (0.78, thump)], w, "gain", -3)
    emit("audio/effect/CardType_Missile.mp3", w)
    return made


# ---- the home music: a calm pentatonic loop with a soft pad ----

BEAT = 0.625  # 96 beats per minute
BARS = 12
LOOP_SECONDS = BARS * 4 * BEAT  # 30 s

# Chords as root frequency and the pad's two upper notes.
CHORDS = [
    (130.81, (261.63, 329.63)),  # C
    (110.00, (220.00, 261.63)),  # Am
    (174.61, (220.00, 261.63)),  # F
    (196.00, (246.94, 293.66)),  # G
]
PROGRESSION = [0, 1, 2, 3, 0, 1, 2, 3, 2, 3, 0, 0]
PENTATONIC = [261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33, 659.25, 783.99]
# Melody: scale step per eighth note, None for a rest, one list per bar.
MELODY = [
    [4, None, 5, 4, 3, None, 2, None],
    [4, None, 3, 2, 0, None, None, None],
    [2, 3, 4, None, 5, None, 4, 3],
    [3, None, 1, None, 2, None, None, None],
    [4, None, 5, 6, 7, None, 6, 5],
    [4, None, 5, 4, 2, None, None, None],
    [5, 4, 2, None, 3, None, 4, None],
    [1, None, 2, 3, 4, None, None, None],
    [5, None, 7, None, 6, 5, 4, None],
    [3, None, 4, 5, 4, None, 3, None],
    [2, None, 1, 2, 0, None, None, None],
    [None, None, 2, None, 1, None, None, None],
]


def _music_parts(ws, cache, start):
    parts = []

    def cached(key, maker):
        if key not in cache:
            cache[key] = maker()
        return cache[key]

    for bar, chord_index in enumerate(PROGRESSION):
        t0 = start + bar * 4 * BEAT
        root, pad = CHORDS[chord_index]
        parts.append((t0, cached(("bass", root), lambda r=root: _note(ws, r, 2.4, "pluck", -4))))
        parts.append((t0 + 2 * BEAT, cached(("bass2", root), lambda r=root: _note(ws, r * 1.5, 1.6, "pluck", -9))))
        for f in pad:
            def make_pad(f=f):
                p = ws.tmp("padnote")
                _synth(p, 4 * BEAT, "triangle", f"{f:.2f}", "fade", "q", 0.5, 4 * BEAT, 0.6, "gain", -20)
                return p
            parts.append((t0, cached(("pad", f), make_pad)))
        for i, step in enumerate(MELODY[bar]):
            if step is None:
                continue
            f = PENTATONIC[step]
            parts.append((t0 + i * BEAT / 2, cached(("mel", f), lambda f=f: _note(ws, f, 1.4, "pluck", -5))))
    return parts


def _music(ws, out_dir):
    # Two copies of the score are mixed and the second one is cut out: its start then holds the
    # tails of the first copy, exactly as when the loop wraps around, so the loop is seamless.
    cache = {}
    parts = _music_parts(ws, cache, 0.0) + _music_parts(ws, cache, LOOP_SECONDS)
    mixed = ws.tmp("mix")
    # Mix in groups: one sox call with hundreds of inputs is slow and opens many files at once.
    groups = []
    for i in range(0, len(parts), 40):
        g = ws.tmp("group")
        padded = []
        for offset, wav in parts[i:i + 40]:
            p = ws.tmp("pad")
            _sox(wav, p, "pad", f"{offset:.4f}")
            padded.append(p)
        _sox("-m", *[x for p in padded for x in ("-v", "0.3", p)], g)
        groups.append(g)
    _sox("-m", *[x for g in groups for x in ("-v", "1", g)], mixed, "reverb", 40, 50, 80)
    loop = ws.tmp("loop")
    _sox(mixed, loop, "trim", f"{LOOP_SECONDS:.4f}", f"{LOOP_SECONDS:.4f}", "norm", -4)
    _lame(loop, os.path.join(out_dir, "audio/music/home_BG.mp3"), 48)
    return {"audio/music/home_BG.mp3": True}


def _voices(ws, out_dir):
    made = {}
    for folder, letter, pitch, speed in VOICES:
        for name, (_, pinyin) in sorted(voice_lines().items()):
            raw = ws.tmp("say")
            _run(["espeak-ng", "-v", VOICE, "-p", str(pitch), "-s", str(speed), "-a", "160", "-w", raw, pinyin])
            clean = ws.tmp("voice")
            # Trim the leading and trailing silence so the voice starts with the play.
            _sox(raw, "-r", RATE, clean, "silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%",
                 "reverse", "norm", -2, "pad", 0, 0.05)
            rel = f"{folder}/Audio_{name}_{letter}.mp3"
            _lame(clean, os.path.join(out_dir, rel), 32)
            made[rel] = True
    return made


def build_all(out_dir):
    ws = Workspace()
    try:
        made = {}
        made.update(_effects(ws, out_dir))
        made.update(_voices(ws, out_dir))
        made.update(_music(ws, out_dir))
        return sorted(made)
    finally:
        ws.close()
