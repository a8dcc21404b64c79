// Checks each EPUB named on the command line with Debian's epubcheck, all in
// this one Java machine: its start and first check cost seconds of processor
// time, each further book a fraction of one.  Run from its source, with the
// checker on the class path:
//   java -cp /usr/share/java/epubcheck.jar epubcheckbooks.java BOOK...
// Each book's report (what epubcheck writes to its standard output and
// error, in the order written) is followed by the line
// "=== epubcheck status N: BOOK", N being the status epubcheck would have
// ended with on that book alone.
import com.adobe.epubcheck.tool.EpubChecker;

public class EpubcheckBooks {
    public static void main(String[] books) {
        System.setErr(System.out);
        for (String book : books) {
            final int status = new EpubChecker().run(new String[] {book});
            System.out.println("=== epubcheck status " + status + ": " + book);
        }
        System.out.flush();
    }
}
