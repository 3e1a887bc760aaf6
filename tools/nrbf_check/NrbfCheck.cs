// Reads and writes a one-string save file with the platform's own binary
// serialiser, so our container can be checked against the real thing:
//   mono NrbfCheck.exe read FILE        prints the string held in FILE
//   mono NrbfCheck.exe write FILE TEXT  writes TEXT into FILE
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class NrbfCheck {
    public static int Main(string[] args) {
        if (args.Length >= 2 && args[0] == "read") {
            using (var f = File.OpenRead(args[1])) {
                var o = new BinaryFormatter().Deserialize(f);
                var s = o as string;
                if (s == null) { Console.Error.WriteLine("not a string"); return 1; }
                Console.Write(s);
                return 0;
            }
        }
        if (args.Length >= 3 && args[0] == "write") {
            using (var f = File.Create(args[1])) new BinaryFormatter().Serialize(f, args[2]);
            return 0;
        }
        Console.Error.WriteLine("usage: NrbfCheck read FILE | write FILE TEXT");
        return 2;
    }
}
