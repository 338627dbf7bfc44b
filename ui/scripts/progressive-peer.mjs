// The progressive standup model written in plain JavaScript exactly as it is
// described, as a yardstick for the page's WebAssembly engine: copies of the
// count list for every hypothetical state, string keys, the equity memo keyed on
// the sorted counts and the expected-payers memo keyed on the counts in seat
// order, the matrix asking the equity twice per pair. Only the measuring script
// uses it; the page never does.

const multiplierFor = (k, list) =>
  list.length === 0 ? 1 : k <= list.length ? list[k - 1] : list[list.length - 1];

const squidPenalty = (k, config) =>
  config.penaltyFormat === 'linear' || k === 0
    ? k * config.squidValue
    : k * multiplierFor(k, config.multipliers) * config.squidValue;

function finalSettlement(counts, config) {
  const l = payers(counts);
  let pool = 0;
  for (const k of counts) if (k > 0) pool += squidPenalty(k, config);
  return counts.map((k) => (k === 0 ? -pool : squidPenalty(k, config) * l));
}

function squidsNextHand(counts, config) {
  const out = counts.reduce((a, b) => a + b, 0);
  const remaining = config.totalSquids - out;
  if (remaining <= 0) return 0;
  return out === 0 ? Math.min(config.firstHandSquids, remaining) : 1;
}

function withAward(counts, j, a) {
  const next = counts.slice();
  next[j] += a;
  return next;
}

function eligible(counts, a, config, except = -1) {
  const seats = [];
  for (let j = 0; j < counts.length; j++)
    if (j !== except && counts[j] + a <= config.maxSquidsPerPlayer) seats.push(j);
  return seats;
}

const payers = (counts) => counts.filter((k) => k === 0).length;

/** A fresh model with its own two memo tables. */
export function createPeer() {
  const equityCache = new Map();
  const losersCache = new Map();

  const equityKey = (counts, c) =>
    [
      [...counts].sort((a, b) => a - b).join(','),
      c.totalSquids,
      c.squidValue,
      c.penaltyFormat,
      c.multipliers.join(','),
      c.maxSquidsPerPlayer,
    ].join('|');
  const losersKey = (counts, c) =>
    [counts.join(','), c.totalSquids, c.firstHandSquids, c.maxSquidsPerPlayer].join('|');

  function progressiveEquity(counts, config) {
    const a = squidsNextHand(counts, config);
    if (a === 0) return finalSettlement(counts, config);
    const key = equityKey(counts, config);
    const stored = equityCache.get(key);
    if (stored) return counts.map((k) => stored.get(k));
    const winners = eligible(counts, a, config);
    if (winners.length === 0) return finalSettlement(counts, config);
    const h = counts.map(() => 0);
    for (const j of winners) {
      const e = progressiveEquity(withAward(counts, j, a), config);
      for (let i = 0; i < counts.length; i++) h[i] += e[i] / winners.length;
    }
    const byCount = new Map();
    counts.forEach((k, i) => byCount.has(k) || byCount.set(k, h[i]));
    equityCache.set(key, byCount);
    return h;
  }

  function equityIfWinsNext(counts, i, config) {
    const a = squidsNextHand(counts, config);
    if (counts[i] + a > config.maxSquidsPerPlayer) return progressiveEquity(counts, config)[i];
    return progressiveEquity(withAward(counts, i, a), config)[i];
  }

  function equityIfOtherWinsNext(counts, i, config) {
    const a = squidsNextHand(counts, config);
    const others = eligible(counts, a, config, i);
    if (others.length === 0) return progressiveEquity(counts, config)[i];
    let sum = 0;
    for (const j of others) sum += progressiveEquity(withAward(counts, j, a), config)[i];
    return sum / others.length;
  }

  function progressiveHeadsUpMatrix(counts, config) {
    const a = squidsNextHand(counts, config);
    const after = (j) =>
      counts[j] + a <= config.maxSquidsPerPlayer ? withAward(counts, j, a) : counts;
    return counts.map((_, r) =>
      counts.map((_, j) =>
        r === j
          ? 0
          : progressiveEquity(after(r), config)[r] - progressiveEquity(after(j), config)[r],
      ),
    );
  }

  function expectedLosers(counts, config) {
    const a = squidsNextHand(counts, config);
    if (a === 0) return payers(counts);
    const key = losersKey(counts, config);
    const stored = losersCache.get(key);
    if (stored !== undefined) return stored;
    const winners = eligible(counts, a, config);
    if (winners.length === 0) return payers(counts);
    let h = 0;
    for (const j of winners) h += expectedLosers(withAward(counts, j, a), config) / winners.length;
    losersCache.set(key, h);
    return h;
  }

  function computeProgressiveResults(players, config) {
    const counts = players.map((p) => p.squidCount);
    const equity = progressiveEquity(counts, config);
    return players.map((p, i) => ({
      id: p.id,
      name: p.name,
      squidCount: p.squidCount,
      penaltyEquity: equity[i],
      averageAnte: equityIfWinsNext(counts, i, config) - equityIfOtherWinsNext(counts, i, config),
    }));
  }

  return {
    /** What the page does after a configuration change: memos emptied, every value anew. */
    recompute(players, config) {
      equityCache.clear();
      losersCache.clear();
      const counts = players.map((p) => p.squidCount);
      return {
        results: computeProgressiveResults(players, config),
        matrix: progressiveHeadsUpMatrix(counts, config),
        expectedLosers: expectedLosers(counts, config),
      };
    },
  };
}
