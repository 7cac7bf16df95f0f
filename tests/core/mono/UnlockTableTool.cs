// Reference reader and writer of unlock files, run under Mono by the tests:
// it serializes with the runtime's own BinaryFormatter, so whatever it reads
// or writes is what the standard serializer does.
//
//   read FILE              print the pairs as key=value lines, in enumeration order
//   write FILE [COMPARER]  build a table from stdin lines and serialize it to FILE
//   rewrite IN OUT         deserialize IN, apply stdin lines, serialize to OUT
//
// Stdin lines: "key=value" sets (adds or updates, split at the last '='),
// "-key" removes. COMPARER: default, ordinal, ignorecase or custom (a
// comparer class of this assembly, so the stream carries a library record).
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
class CustomComparer : IEqualityComparer<string> {
  public int salt = 7;
  public bool Equals(string a, string b) { return string.Equals(a, b); }
  public int GetHashCode(string s) { return s.GetHashCode() ^ salt; }
}

static class UnlockTableTool {
  static readonly Encoding Utf8 = new UTF8Encoding(false, true);

  static void ApplyLines(Dictionary<string, int> table) {
    var input = new StreamReader(Console.OpenStandardInput(), Utf8);
    string line;
    while ((line = input.ReadLine()) != null) {
      if (line.Length == 0) continue;
      if (line[0] == '-') { table.Remove(line.Substring(1)); continue; }
      int eq = line.LastIndexOf('=');
      if (eq < 0) throw new FormatException("bad line: " + line);
      table[line.Substring(0, eq)] = int.Parse(line.Substring(eq + 1));
    }
  }

  static Dictionary<string, int> Read(string path) {
    using (var file = File.OpenRead(path))
      return (Dictionary<string, int>)new BinaryFormatter().Deserialize(file);
  }

  static void Write(string path, Dictionary<string, int> table) {
    using (var file = File.Create(path))
      new BinaryFormatter().Serialize(file, table);
  }

  static IEqualityComparer<string> Comparer(string name) {
    switch (name) {
      case "default": return null;
      case "ordinal": return StringComparer.Ordinal;
      case "ignorecase": return StringComparer.OrdinalIgnoreCase;
      case "custom": return new CustomComparer();
    }
    throw new ArgumentException("unknown comparer " + name);
  }

  static int Main(string[] args) {
    try {
      if (args.Length == 2 && args[0] == "read") {
        var output = new StreamWriter(Console.OpenStandardOutput(), Utf8);
        foreach (var pair in Read(args[1])) output.Write(pair.Key + "=" + pair.Value + "\n");
        output.Flush();
        return 0;
      }
      if ((args.Length == 2 || args.Length == 3) && args[0] == "write") {
        var comparer = Comparer(args.Length == 3 ? args[2] : "default");
        var table = comparer == null ? new Dictionary<string, int>() : new Dictionary<string, int>(comparer);
        ApplyLines(table);
        Write(args[1], table);
        return 0;
      }
      if (args.Length == 3 && args[0] == "rewrite") {
        var table = Read(args[1]);
        ApplyLines(table);
        Write(args[2], table);
        return 0;
      }
      Console.Error.WriteLine("usage: read FILE | write FILE [COMPARER] | rewrite IN OUT");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
