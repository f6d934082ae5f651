#!/usr/bin/env python3
"""Synthesises every sound of the game into resources/music/.

The game names sounds as "music/<name>.mp3" or ".ogg" and the engine finds them by the name without extension,
so each sound is written once under its name: effects as 22050 Hz mono 16-bit WAV, the two looping tunes
(bgm1 for the menus, bgm2 for the run) as Ogg Vorbis when oggenc (Debian package vorbis-tools) is on PATH, else
as WAV. A file of the same name in the other format is removed, so the engine never picks a stale one.

Only the standard library is used; all randomness comes from fixed seeds, so a run writes the same samples.
Usage: python3 tools/sounds/synth.py [--wav-only]
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "resources", "music")
TAU = 2 * math.pi


# ---------------------------------------------------------------------------------------------------------------
# Building blocks. A sound is a list of floats at RATE, roughly in -1..1.

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst when needed."""
    start = int(at * RATE)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def mix_wrapped(dst, src, at, gain=1.0):
    """Adds src into a loop buffer; what runs past the end comes back in at the start."""
    start, size = int(at * RATE), len(dst)
    for i, v in enumerate(src):
        dst[(start + i) % size] += v * gain


def envelope(samples, attack, release, curve=1.0):
    """A linear attack and a power-curve release over the whole length."""
    count = len(samples)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    for i in range(count):
        g = 1.0
        if i < a:
            g = i / a
        tail = count - i
        if tail < r:
            g *= (tail / r) ** curve
        samples[i] *= g
    return samples


def decay(samples, rate):
    """An exponential decay, rate in 1/s."""
    for i in range(len(samples)):
        samples[i] *= math.exp(-rate * i / RATE)
    return samples


def oscillator(freq, seconds, shape="sine", freq_end=None, vibrato=0.0, vibrato_rate=5.0, phase=0.0):
    """A tone whose pitch may glide (exponentially) from freq to freq_end."""
    count = int(seconds * RATE)
    out, ph = [], phase
    ratio = (freq_end / freq) if freq_end else 1.0
    for i in range(count):
        t = i / RATE
        f = freq * ratio ** (i / max(1, count - 1))
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vibrato_rate * t)
        dt = f / RATE
        ph += dt
        x = ph % 1.0
        if shape == "sine":
            v = math.sin(TAU * x)
        elif shape == "square":
            v = (1.0 if x < 0.5 else -1.0) + blep(x, dt) - blep((x + 0.5) % 1.0, dt)
        elif shape == "triangle":
            v = 4 * x - 1 if x < 0.5 else 3 - 4 * x
        else:  # saw
            v = 2 * x - 1 - blep(x, dt)
        out.append(v)
    return out


def blep(x, dt):
    """The poly-BLEP correction that smooths a jump at phase 0, keeping square and saw from aliasing."""
    if x < dt:
        t = x / dt
        return t + t - t * t - 1
    if x > 1 - dt:
        t = (x - 1) / dt
        return t * t + t + t + 1
    return 0.0


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff, cutoff_end=None):
    """A one-pole low-pass; the cutoff may glide."""
    out, y, count = [], 0.0, len(samples)
    for i, x in enumerate(samples):
        c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / max(1, count - 1)
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, low_cut, high_cut):
    return highpass(lowpass(samples, high_cut), low_cut)


def resonator(samples, freq, q_decay):
    """A two-pole resonant filter: rings at freq (metal, wood)."""
    r = math.exp(-q_decay / RATE)
    c = 2 * r * math.cos(TAU * freq / RATE)
    y1 = y2 = 0.0
    out = []
    for x in samples:
        y = x * (1 - r) + c * y1 - r * r * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def bell(freq, seconds, partials=((1, 1.0), (2.0, 0.5), (2.76, 0.35), (5.4, 0.2), (8.93, 0.1)), rate=4.0):
    """A struck metal tone from inharmonic partials, the higher ones dying faster."""
    out = silence(seconds)
    for ratio, amp in partials:
        mix(out, decay(oscillator(freq * ratio, seconds), rate * (0.6 + ratio * 0.4)), gain=amp)
    return envelope(out, 0.002, 0.02)


def pluck(freq, seconds, rng, brightness=0.5, damping=0.996):
    """Karplus-Strong plucked string."""
    period = max(2, int(RATE / freq))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    buf = lowpass(buf, 1000 + 6000 * brightness)
    out, idx = [], 0
    for _ in range(int(seconds * RATE)):
        v = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = damping * 0.5 * (v + nxt)
        out.append(v)
        idx = (idx + 1) % period
    return envelope(out, 0.001, 0.05)


def thump(freq, freq_end, seconds, rate):
    """A pitched drop: kicks, footsteps, bodies landing."""
    return envelope(decay(oscillator(freq, seconds, freq_end=freq_end), rate), 0.002, 0.03)


def echo(samples, delay, feedback, repeats):
    out = list(samples)
    for k in range(1, repeats + 1):
        mix(out, samples, at=delay * k, gain=feedback ** k)
    return out


def reverb(samples, wet=0.3, room=0.8):
    """A small Schroeder reverb: four combs into two all-passes."""
    combs = (1557, 1617, 1491, 1422)
    total = [0.0] * len(samples)
    for length in combs:
        length = int(length * RATE / 44100)
        buf, idx, fb = [0.0] * length, 0, 0.78 * room + 0.1
        for i, x in enumerate(samples):
            y = buf[idx]
            buf[idx] = x + y * fb
            idx = (idx + 1) % length
            total[i] += y * 0.25
    for length in (225, 556):
        length = int(length * RATE / 44100)
        buf, idx = [0.0] * length, 0
        for i, x in enumerate(total):
            b = buf[idx]
            y = -x + b
            buf[idx] = x + b * 0.5
            idx = (idx + 1) % length
            total[i] = y
    return [d * (1 - wet) + w * wet for d, w in zip(samples, total)]


def normalise(samples, peak=0.89):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def level(samples, rms_db=-16.0, peak=0.89):
    """Evens out loudness: scales to the RMS level, but never past the peak."""
    rms = math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))
    top = max(1e-9, max(abs(v) for v in samples))
    gain = min(10 ** (rms_db / 20) / max(rms, 1e-9), peak / top)
    return [v * gain for v in samples]


def note(name):
    """'A4' -> 440 Hz; sharps as 'C#4'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


# ---------------------------------------------------------------------------------------------------------------
# Effects

def ui_button(rng):
    out = decay(oscillator(1320, 0.07, "triangle"), 60)
    mix(out, decay(bandpass(noise(0.015, rng), 2000, 6000), 300), gain=0.4)
    return envelope(out, 0.001, 0.01)


def ui_tab(rng):
    out = decay(oscillator(880, 0.06, "triangle", freq_end=990), 55)
    mix(out, decay(bandpass(noise(0.01, rng), 1500, 5000), 400), gain=0.3)
    return envelope(out, 0.001, 0.01)


def ui_gold_pick(rng):
    out = bell(note("E6"), 0.3, rate=10)
    mix(out, bell(note("B6"), 0.35, rate=9), at=0.07)
    return out


def ui_gold_rose(rng):
    out = []
    for i, name in enumerate(("C6", "E6", "G6", "C7", "E7")):
        mix(out, bell(note(name), 0.4, rate=8), at=i * 0.07, gain=0.8 + 0.05 * i)
    mix(out, decay(highpass(noise(0.5, rng), 5000), 6), at=0.05, gain=0.1)
    return out


def ui_shop(rng):
    out = bell(note("A5"), 0.9, rate=3.5)
    mix(out, bell(note("E6"), 0.8, rate=3.5), at=0.16, gain=0.8)
    return out


def ui_attack_monster(rng):
    out = thump(180, 55, 0.25, 14)
    mix(out, decay(highpass(noise(0.18, rng), 1800), 28), gain=0.7)
    mix(out, decay(resonator(noise(0.2, rng), 2400, 60), 18), gain=0.5)
    return out


def ui_monster_attack(rng):
    out = thump(140, 40, 0.32, 11)
    mix(out, decay(lowpass(noise(0.3, rng), 900), 14), gain=0.9)
    mix(out, decay(bandpass(noise(0.12, rng), 400, 2500), 35), at=0.02, gain=0.6)
    return out


def ui_monster_appeared(rng):
    growl = oscillator(72, 0.7, "saw", freq_end=60, vibrato=0.06, vibrato_rate=18)
    growl = lowpass(growl, 700, 300)
    mix(growl, lowpass(noise(0.7, rng), 500), gain=0.4)
    tremolo = [v * (0.6 + 0.4 * math.sin(TAU * 14 * i / RATE)) for i, v in enumerate(growl)]
    return envelope(tremolo, 0.08, 0.3)


def ui_monster_death(rng):
    out = lowpass(oscillator(420, 0.55, "saw", freq_end=55, vibrato=0.04, vibrato_rate=22), 1400, 300)
    mix(out, decay(lowpass(noise(0.5, rng), 1200, 200), 5), gain=0.5)
    return envelope(out, 0.005, 0.25)


def ui_hero_dead(rng):
    out = []
    for i, name in enumerate(("E4", "C4", "A3", "F3")):
        tone = oscillator(note(name), 0.7, "triangle", vibrato=0.01)
        mix(tone, oscillator(note(name) * 0.5, 0.7), gain=0.5)
        mix(out, envelope(decay(tone, 2.5), 0.02, 0.3), at=i * 0.32, gain=0.8)
    mix(out, envelope(lowpass(noise(1.9, rng), 160), 0.3, 1.0), gain=0.8)
    return reverb(envelope(out, 0.001, 0.4), wet=0.35)


def ui_hp_recovery(rng):
    out = []
    for i, name in enumerate(("C5", "E5", "G5", "C6")):
        mix(out, envelope(oscillator(note(name), 0.45, vibrato=0.006, vibrato_rate=7), 0.05, 0.3), at=i * 0.08,
            gain=0.5)
    mix(out, envelope(bandpass(noise(0.7, rng), 3000, 8000), 0.2, 0.4), gain=0.08)
    return reverb(out, wet=0.3)


def ui_up_lv(rng):
    out = []
    for i, (name, length) in enumerate((("C5", 0.14), ("E5", 0.14), ("G5", 0.14), ("C6", 0.6))):
        tone = oscillator(note(name), length + 0.1, "square")
        mix(tone, oscillator(note(name), length + 0.1, "triangle"), gain=1.5)
        mix(out, envelope(lowpass(tone, 3500), 0.005, 0.15), at=i * 0.13, gain=0.4)
    mix(out, bell(note("C7"), 0.7, rate=5), at=0.39, gain=0.5)
    mix(out, envelope(highpass(noise(0.8, rng), 6000), 0.3, 0.5), at=0.3, gain=0.08)
    return reverb(out, wet=0.25)


def ui_using_failure(rng):
    out = []
    for i, f in enumerate((220, 165)):
        mix(out, envelope(lowpass(oscillator(f, 0.13, "square"), 1600), 0.003, 0.03), at=i * 0.15, gain=0.6)
    return out


def ui_lock_failure(rng):
    out = []
    for i in range(3):
        click = decay(resonator(noise(0.05, rng), 3100 - i * 200, 120), 90)
        mix(out, click, at=i * 0.075, gain=1.2)
    mix(out, envelope(lowpass(oscillator(110, 0.25, "square"), 700), 0.005, 0.1), at=0.05, gain=0.35)
    return out


def ui_the_lock(rng):
    out = decay(resonator(noise(0.06, rng), 3400, 80), 70)
    mix(out, decay(resonator(noise(0.12, rng), 2200, 50), 40), at=0.09, gain=1.3)
    mix(out, thump(300, 120, 0.1, 40), at=0.09, gain=0.4)
    return out


def ui_turn_back(rng):
    """A stone tile turned over: a short scrape and a knock."""
    out = decay(bandpass(noise(0.16, rng), 500, 2600), 18)
    out = lowpass(out, 3000, 800)
    mix(out, thump(260, 130, 0.12, 30), at=0.09, gain=0.8)
    return envelope(out, 0.01, 0.04)


def ui_floor(rng):
    """Something lands on the floor."""
    out = thump(120, 50, 0.25, 16)
    mix(out, decay(lowpass(noise(0.15, rng), 1500), 30), gain=0.5)
    return out


def ui_stairs(rng):
    out = []
    for i in range(5):
        step = thump(150 - i * 12, 60, 0.18, 20)
        mix(step, decay(bandpass(noise(0.08, rng), 300, 2000), 45), gain=0.4)
        mix(out, step, at=i * 0.22, gain=1.0 - i * 0.15)
    return reverb(echo(out, 0.12, 0.3, 2), wet=0.35)


def ui_props(rng):
    """An item used: a bubbly pop and a glint."""
    out = envelope(oscillator(300, 0.14, "sine", freq_end=900), 0.005, 0.05)
    mix(out, bell(note("G6"), 0.3, rate=9), at=0.08, gain=0.5)
    return out


def ui_props_destroy(rng):
    out = []
    for i in range(6):
        burst = decay(bandpass(noise(0.1, rng), 800 + 500 * i, 7000), 40)
        mix(out, burst, at=i * 0.035 + rng.uniform(0, 0.01), gain=1.0 - i * 0.1)
    for f in (2800, 3700, 4400):
        mix(out, bell(f, 0.35, partials=((1, 1.0), (1.7, 0.4)), rate=12), at=rng.uniform(0, 0.08), gain=0.25)
    mix(out, thump(200, 80, 0.2, 20), gain=0.6)
    return out


def ui_skill_book(rng):
    """Pages flipping."""
    out = []
    for i in range(3):
        flap = envelope(bandpass(noise(0.07, rng), 1200, 6000), 0.02, 0.04)
        mix(out, flap, at=i * 0.08, gain=0.9 - i * 0.2)
    mix(out, envelope(oscillator(note("A5"), 0.3, vibrato=0.01), 0.05, 0.2), at=0.15, gain=0.2)
    return out


def ui_drag_skill(rng):
    """A quick rising whoosh."""
    out = envelope(lowpass(noise(0.28, rng), 400, 3500), 0.1, 0.12)
    mix(out, envelope(oscillator(500, 0.2, freq_end=1100), 0.05, 0.1), at=0.05, gain=0.12)
    return out


def ui_slot(rng):
    """A slot set in place: a clunk and a small chime."""
    out = thump(220, 90, 0.16, 25)
    mix(out, decay(resonator(noise(0.05, rng), 1800, 90), 70), gain=0.8)
    mix(out, bell(note("D6"), 0.4, rate=7), at=0.06, gain=0.45)
    return out


def ui_exp_roll(rng):
    """Counting up experience: soft ticks in a seamless 0.48 s loop (for a player that loops it)."""
    loop = [0.0] * int(0.48 * RATE)
    for i in range(6):
        tick = decay(oscillator(1900 + 120 * (i % 3), 0.05, "triangle"), 90)
        mix(tick, decay(bandpass(noise(0.01, rng), 3000, 8000), 400), gain=0.3)
        mix_wrapped(loop, tick, i * 0.08)
    return loop


EFFECTS = {
    "UI_AttackMonster": ui_attack_monster,
    "UI_Button": ui_button,
    "UI_DragSkill": ui_drag_skill,
    "UI_ExpRoll": ui_exp_roll,
    "UI_Floor": ui_floor,
    "UI_GoldPick": ui_gold_pick,
    "UI_GoldRose": ui_gold_rose,
    "UI_HeroDead": ui_hero_dead,
    "UI_HpRecovery": ui_hp_recovery,
    "UI_MonsterAppeared": ui_monster_appeared,
    "UI_MonsterAttack": ui_monster_attack,
    "UI_MonsterDeath": ui_monster_death,
    "UI_Props": ui_props,
    "UI_PropsDestroy": ui_props_destroy,
    "UI_Shop": ui_shop,
    "UI_Skill_book": ui_skill_book,
    "UI_Stairs": ui_stairs,
    "UI_Tab": ui_tab,
    "UI_TheLock": ui_the_lock,
    "UI_TurnBack": ui_turn_back,
    "UI_UpLv": ui_up_lv,
    "UI_UsingFailure": ui_using_failure,
    "UI_lockFailure": ui_lock_failure,
    "UI_slot": ui_slot,
}


# ---------------------------------------------------------------------------------------------------------------
# Music: loops whose note tails and reverb wrap around, so the end runs into the start without a seam.

def pad(freqs, seconds):
    """A soft chord: detuned triangles under a slow swell."""
    out = silence(seconds)
    for f in freqs:
        for detune in (0.997, 1.003):
            mix(out, oscillator(f * detune, seconds, "triangle", phase=detune), gain=0.5 / len(freqs))
    return envelope(lowpass(out, 1200), seconds * 0.3, seconds * 0.45)


def loop_reverb(loop, wet, room):
    """Reverb over two passes of the loop, keeping the second: its tail is already folded in."""
    size = len(loop)
    return reverb(loop + loop, wet=wet, room=room)[size:]


def render_loop(bars, beats_per_bar, bpm, voices, wet, room):
    beat = 60.0 / bpm
    seconds = bars * beats_per_bar * beat
    loop = [0.0] * int(round(seconds * RATE))
    for start_beat, sound, gain in voices(beat):
        mix_wrapped(loop, sound, start_beat * beat, gain)
    return normalise(loop_reverb(loop, wet, room), 0.7)


def chord_tones(root, minor):
    third = 3 if minor else 4
    return [root, root * 2 ** (third / 12), root * 2 ** (7 / 12)]


def bgm1_voices(beat):
    """Menus: a slow A minor walk with a plucked arpeggio and a low drone (8 bars of 4 at 80 bpm)."""
    rng = random.Random(101)
    chords = [("A3", True), ("F3", False), ("D3", True), ("E3", False),
              ("A3", True), ("F3", False), ("G3", False), ("E3", False)]
    for bar, (root_name, minor) in enumerate(chords):
        root = note(root_name)
        tones = chord_tones(root, minor)
        yield bar * 4, pad(tones, beat * 4.6), 0.55
        yield bar * 4, decay(oscillator(root / 2, beat * 4, "sine"), 0.6), 0.35
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for step, idx in enumerate(pattern):
            freq = tones[idx] * 2
            yield bar * 4 + step * 0.5, pluck(freq, beat * 1.5, rng, brightness=0.35), 0.22
        if bar % 2 == 1:
            yield bar * 4 + 3, pluck(tones[2] * 4, beat * 2, rng, brightness=0.6), 0.12
    yield 0, envelope(lowpass(noise(beat * 32, rng), 220), beat * 6, beat * 6), 0.04


def drum(rng):
    kick = thump(110, 45, 0.35, 9)
    mix(kick, decay(lowpass(noise(0.05, rng), 1200), 80), gain=0.3)
    return kick


def hat(rng):
    return envelope(decay(highpass(noise(0.06, rng), 6000), 60), 0.001, 0.02)


def bgm2_voices(beat):
    """The run: D minor with a pulsing bass, a soft drum and a sparse lead (10 bars of 4 at 90 bpm)."""
    rng = random.Random(202)
    chords = [("D3", True), ("D3", True), ("A#2", False), ("C3", False), ("D3", True),
              ("D3", True), ("G2", True), ("A2", False), ("A#2", False), ("A2", False)]
    melody = {0: "A4", 2: "F4", 4: "G4", 6: "E4", 10: "D5", 12: "C5", 14: "A4", 18: "A#4", 20: "A4",
              24: "D5", 26: "F5", 28: "E5", 30: "D5", 34: "C#5", 36: "D5"}
    for bar, (root_name, minor) in enumerate(chords):
        root = note(root_name)
        yield bar * 4, pad([t * 2 for t in chord_tones(root, minor)], beat * 4.5), 0.4
        for eighth in range(8):
            accent = 1.0 if eighth % 2 == 0 else 0.7
            bass = envelope(lowpass(oscillator(root / 2, beat * 0.45, "saw"), 500), 0.005, 0.08)
            yield bar * 4 + eighth * 0.5, bass, 0.22 * accent
        for b in (0, 2):
            yield bar * 4 + b, drum(rng), 0.5
        yield bar * 4 + 3.5, drum(rng), 0.25
        for eighth in range(8):
            yield bar * 4 + eighth * 0.5, hat(rng), 0.06 if eighth % 2 else 0.03
    for start, name in melody.items():
        tone = oscillator(note(name), beat * 1.8, "triangle", vibrato=0.008, vibrato_rate=5.5)
        yield start, envelope(lowpass(tone, 2500), 0.03, beat * 1.2), 0.2
        yield start, pluck(note(name), beat * 1.6, rng, brightness=0.5), 0.1


MUSIC = {
    "bgm1": lambda: render_loop(8, 4, 80, bgm1_voices, wet=0.4, room=0.9),
    "bgm2": lambda: render_loop(10, 4, 90, bgm2_voices, wet=0.3, room=0.8),
}


# ---------------------------------------------------------------------------------------------------------------

def write_wav(file_path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(file_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def write_ogg(file_path, samples):
    """Encodes through oggenc; a fixed stream serial keeps the bytes the same on every run."""
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "in.wav")
        write_wav(source, samples)
        subprocess.run(["oggenc", "--quiet", "--quality", "3", "--serial", "1", "--discard-comments",
                        "-o", file_path, source], check=True)


def save(name, samples, allow_ogg):
    """Writes one sound under its resource name and drops the same name in the other formats."""
    ext = ".ogg" if allow_ogg else ".wav"
    target = os.path.join(OUT, name + ext)
    (write_ogg if ext == ".ogg" else write_wav)(target, samples)
    for other in (".ogg", ".wav", ".mp3"):
        stale = os.path.join(OUT, name + other)
        if other != ext and os.path.exists(stale):
            os.remove(stale)
    return target


def main():
    os.makedirs(OUT, exist_ok=True)
    use_ogg = shutil.which("oggenc") is not None and "--wav-only" not in sys.argv[1:]
    if not use_ogg:
        print("oggenc not found (or --wav-only): the tunes are written as WAV")
    for name, make in sorted(EFFECTS.items()):
        # Each sound gets its own seed, so changing one never changes another.
        samples = level(make(random.Random(name)))
        save(name, samples, allow_ogg=False)
    for name, make in sorted(MUSIC.items()):
        save(name, make(), allow_ogg=use_ogg)
    total = sum(os.path.getsize(os.path.join(OUT, f)) for f in os.listdir(OUT))
    print(f"{len(EFFECTS)} effects and {len(MUSIC)} tunes in {os.path.relpath(OUT, ROOT)}: {total / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
