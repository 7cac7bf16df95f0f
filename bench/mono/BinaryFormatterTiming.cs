// Times Mono's BinaryFormatter saving and loading the game's 25-entry vehicle
// table in memory, the same work bench_unlock_file measures for our codec.
// Prints nanoseconds per save+load.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class BinaryFormatterTiming {
  static int Main(string[] args) {
    int iterations = args.Length > 0 ? int.Parse(args[0]) : 20000;
    var table = new Dictionary<string, int>();
    for (int i = 0; i < 25; i++) table.Add("car" + i, 0);
    table["car0"] = 1;
    table["car3"] = 1;

    var formatter = new BinaryFormatter();
    var stream = new MemoryStream();
    int check = 0;
    Action once = () => {
      stream.SetLength(0);
      formatter.Serialize(stream, table);
      stream.Position = 0;
      check += ((Dictionary<string, int>)formatter.Deserialize(stream)).Count;
    };
    for (int i = 0; i < iterations / 10; i++) once();  // let the JIT and caches settle
    var clock = Stopwatch.StartNew();
    for (int i = 0; i < iterations; i++) once();
    clock.Stop();
    if (check != 25 * (iterations + iterations / 10)) return 1;
    Console.WriteLine((clock.Elapsed.TotalMilliseconds * 1e6 / iterations).ToString("F0"));
    return 0;
  }
}
