// "AI Gradient Suite" over the gradients documents define.
#include "hostsim/suites/GradientSuite.h"

#include <algorithm>

#include "hostsim/Host.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

GradientState::Gradient* GradientState::find(HostGradientHandle handle) {
  // A handle is the Gradient's address, and positions_ maps it to its index in `gradients`.
  // Deleted gradients stay in the vector so that positions never shift, but they answer null here.
  const auto found = positions_.find(reinterpret_cast<const Gradient*>(handle));
  if (found == positions_.end()) return nullptr;
  Gradient* gradient = gradients[found->second].get();
  return gradient->deleted ? nullptr : gradient;
}

HostGradientHandle GradientState::findByName(const std::string& name) const {
  // Deleted gradients are taken out of byName_, so only live ones are found.
  const size_t position = byName_.first(name);
  return position == byName_.kNone ? nullptr : handleOf(gradients[position].get());
}

HostGradientHandle GradientState::define(const std::string& name, int16_t type,
                                         const std::vector<HostGradientStop>& stops) {
  // Defining a name that a live gradient already has answers that gradient's handle; the new type
  // and stops are ignored.
  if (HostGradientHandle known = findByName(name)) return known;
  gradients.push_back(std::make_unique<Gradient>());
  gradients.back()->name = name;
  gradients.back()->type = type;
  gradients.back()->stops = stops;
  // Each gradient is held through unique_ptr, so its address, and so its handle, survives the
  // vector growing.
  positions_[gradients.back().get()] = gradients.size() - 1;
  byName_.add(name, gradients.size() - 1);
  return handleOf(gradients.back().get());
}

void GradientState::rename(Gradient& gradient, const std::string& name) {
  const size_t position = positions_.at(&gradient);
  // A deleted gradient is not in the name index, so renaming it only changes the stored name.
  if (!gradient.deleted) byName_.remove(gradient.name, position);
  gradient.name = name;
  if (!gradient.deleted) byName_.add(name, position);
}

void GradientState::remove(Gradient& gradient) {
  // Only the name entry goes; the vector slot and position remain so the handle is still
  // recognised as deleted.
  byName_.remove(gradient.name, positions_.at(&gradient));
  gradient.deleted = true;
}

HostArtColor gradientColorAt(const std::vector<HostGradientStop>& stops, double percent) {
  HostArtColor none{};
  none.kind = kHostNoneColor;
  if (stops.empty()) return none;
  // Stops are read as ordered by ramp point. Points at or before the first stop take its colour,
  // and points past the last take the last colour.
  if (percent <= stops.front().rampPoint) return stops.front().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    const HostGradientStop& before = stops[i - 1];
    const HostGradientStop& after = stops[i];
    // Skips forward to the first stop whose ramp point is at or past `percent`.
    if (percent > after.rampPoint) continue;
    const double span = after.rampPoint - before.rampPoint;
    // Coincident stops have zero span and take the later stop's colour. For example, gray stops at
    // 0 and 100 sampled at 25 give t = 0.25.
    const double t = span > 0 ? (percent - before.rampPoint) / span : 1.0;
    const int32_t kind = before.color.kind;
    const bool mixes =
        kind == after.color.kind && (kind == kHostGrayColor || kind == kHostFourColor || kind == kHostThreeColor);
    // Stops of different kinds, or of kinds other than gray, three- and four-channel, are not
    // blended. The colour switches from the earlier to the later stop at t = 0.5.
    if (!mixes) return t < 0.5 ? before.color : after.color;
    // Starting from a copy of the earlier colour keeps its kind and any fields the blend leaves
    // alone.
    HostArtColor mixed = before.color;
    const auto mix = [t](double& out, double from, double to) { out = from + (to - from) * t; };
    const HostPaintChannels& a = before.color.c;
    const HostPaintChannels& b = after.color.c;
    if (kind == kHostGrayColor) {
      mix(mixed.c.gray.gray, a.gray.gray, b.gray.gray);
    } else if (kind == kHostThreeColor) {
      mix(mixed.c.three.red, a.three.red, b.three.red);
      mix(mixed.c.three.green, a.three.green, b.three.green);
      mix(mixed.c.three.blue, a.three.blue, b.three.blue);
    } else {
      mix(mixed.c.four.cyan, a.four.cyan, b.four.cyan);
      mix(mixed.c.four.magenta, a.four.magenta, b.four.magenta);
      mix(mixed.c.four.yellow, a.four.yellow, b.four.yellow);
      mix(mixed.c.four.black, a.four.black, b.four.black);
    }
    return mixed;
  }
  return stops.back().color;
}

namespace {

constexpr const char* kSuite = kHostSuiteName<AIGradientSuite>;

template <class Act>
HostErr onGradient(int entry, HostGradientHandle handle, Act act) {
  Host& host = Host::current();
  GradientState& state = host.state<GradientState>();
  return enterEntry(host, state, kSuite, entry, state.find(handle), act);
}

HostErr invalid() { return invalidCall(Host::current().state<GradientState>()); }

HostErr deleteGradient(HostGradientHandle handle) {
  // The gradient is only marked deleted; from then on its handle answers as unknown in every
  // entry.
  return onGradient(1, handle, [](GradientState::Gradient& gradient) {
    Host::current().state<GradientState>().remove(gradient);
    return kHostNoErr;
  });
}

HostErr getGradientName(HostGradientHandle handle, HostUnicodeString name) {
  return onGradient(5, handle, [&](GradientState::Gradient& gradient) {
    return setHostStringText(Host::current(), name, gradient.name) ? kHostNoErr : invalid();
  });
}

HostErr setGradientName(HostGradientHandle handle, HostUnicodeString name) {
  return onGradient(6, handle, [&](GradientState::Gradient& gradient) {
    // No duplicate check is made; a name already held by another live gradient is added to the
    // index alongside it.
    Host::current().state<GradientState>().rename(gradient, hostStringText(Host::current(), name));
    return kHostNoErr;
  });
}

HostErr getGradientType(HostGradientHandle handle, int16_t* type) {
  return onGradient(7, handle, [&](GradientState::Gradient& gradient) {
    if (!type) return invalid();
    *type = gradient.type;
    return kHostNoErr;
  });
}

HostErr setGradientType(HostGradientHandle handle, int16_t type) {
  return onGradient(8, handle, [&](GradientState::Gradient& gradient) {
    // Only types 0 and 1 are accepted; anything else leaves the type unchanged.
    if (type != 0 && type != 1) return invalid();
    gradient.type = type;
    return kHostNoErr;
  });
}

HostErr getGradientStopCount(HostGradientHandle handle, int16_t* count) {
  return onGradient(9, handle, [&](GradientState::Gradient& gradient) {
    if (!count) return invalid();
    *count = static_cast<int16_t>(gradient.stops.size());
    return kHostNoErr;
  });
}

bool stopIndex(const GradientState::Gradient& gradient, int16_t index, size_t limit) {
  // `limit` lets insertion accept index == size, which appends. Every entry refuses gradients of
  // more than 32767 stops, whose count would not fit an int16.
  return index >= 0 && static_cast<size_t>(index) < limit && gradient.stops.size() <= 32767;
}

HostErr getNthGradientStop(HostGradientHandle handle, int16_t index, HostGradientStop* stop) {
  return onGradient(10, handle, [&](GradientState::Gradient& gradient) {
    if (!stop || !stopIndex(gradient, index, gradient.stops.size())) return invalid();
    *stop = gradient.stops[static_cast<size_t>(index)];
    return kHostNoErr;
  });
}

HostErr setNthGradientStop(HostGradientHandle handle, int16_t index, const HostGradientStop* stop) {
  return onGradient(11, handle, [&](GradientState::Gradient& gradient) {
    if (!stop || !stopIndex(gradient, index, gradient.stops.size())) return invalid();
    gradient.stops[static_cast<size_t>(index)] = *stop;
    return kHostNoErr;
  });
}

// The new stop sits halfway between its neighbours with the ramp's colour there.
HostErr insertGradientStop(HostGradientHandle handle, int16_t index, HostGradientStop* stop) {
  return onGradient(12, handle, [&](GradientState::Gradient& gradient) {
    std::vector<HostGradientStop>& stops = gradient.stops;
    if (!stop || !stopIndex(gradient, index, stops.size() + 1)) return invalid();
    const size_t at = static_cast<size_t>(index);
    // A stop inserted at the start uses 0 as its lower neighbour, and one at the end uses 100. For
    // example, stops at 20 and 60 with index 1 give a ramp point of 40. Inserting into no stops
    // gives 50 with the none colour.
    const double from = at > 0 ? stops[at - 1].rampPoint : 0.0;
    const double to = at < stops.size() ? stops[at].rampPoint : 100.0;
    HostGradientStop made{};
    made.midPoint = 50;
    made.rampPoint = (from + to) / 2;
    // The colour is sampled from the ramp as it stands before the insertion.
    made.color = gradientColorAt(stops, made.rampPoint);
    made.opacity = 1;
    stops.insert(stops.begin() + index, made);
    *stop = made;
    return kHostNoErr;
  });
}

HostErr deleteGradientStop(HostGradientHandle handle, int16_t index, HostGradientStop* stop) {
  return onGradient(13, handle, [&](GradientState::Gradient& gradient) {
    if (!stop || !stopIndex(gradient, index, gradient.stops.size())) return invalid();
    *stop = gradient.stops[static_cast<size_t>(index)];
    gradient.stops.erase(gradient.stops.begin() + index);
    return kHostNoErr;
  });
}

uint8_t validateGradient(HostGradientHandle handle) {
  Host& host = Host::current();
  GradientState& state = host.state<GradientState>();
  // The entry answers only a flag, so an injected failure is logged but not returned; unknown or
  // deleted handles answer 0.
  enterEntry(host, state, kSuite, 17);
  return state.find(handle) ? 1 : 0;
}

HostErr getGradientColorAt(HostGradientHandle handle, double percent, HostArtColor* color) {
  return onGradient(18, handle, [&](GradientState::Gradient& gradient) {
    // The negated range test also refuses NaN, which fails both comparisons.
    if (!color || !(percent >= 0 && percent <= 100)) return invalid();
    *color = gradientColorAt(gradient.stops, percent);
    return kHostNoErr;
  });
}

void install(Host& host) {
  AIGradientSuite suite;
  suite.DeleteGradient = &deleteGradient;
  suite.GetGradientName = &getGradientName;
  suite.SetGradientName = &setGradientName;
  suite.GetGradientType = &getGradientType;
  suite.SetGradientType = &setGradientType;
  suite.GetGradientStopCount = &getGradientStopCount;
  suite.GetNthGradientStop = &getNthGradientStop;
  suite.SetNthGradientStop = &setNthGradientStop;
  suite.InsertGradientStop = &insertGradientStop;
  suite.DeleteGradientStop = &deleteGradientStop;
  suite.ValidateGradient = &validateGradient;
  suite.GetGradientColorAt = &getGradientColorAt;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
