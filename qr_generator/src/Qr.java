// The QR generator of the shipping-box labels. Started with the program folder
// as its working folder and no arguments, it reads "tmp/qr.xml" (Windows-1252),
// and for each pack writes the code's QR symbol as "<code>.jpg" into the pack's
// destination folder. Exit status 0 only when every picture was written.
import com.google.zxing.EncodeHintType;
import com.google.zxing.WriterException;
import com.google.zxing.common.BitMatrix;
import com.google.zxing.qrcode.decoder.ErrorCorrectionLevel;
import com.google.zxing.qrcode.encoder.ByteMatrix;
import com.google.zxing.qrcode.encoder.Encoder;
import com.google.zxing.qrcode.encoder.QRCode;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.EnumMap;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.IIOImage;
import javax.imageio.ImageIO;
import javax.imageio.ImageWriteParam;
import javax.imageio.ImageWriter;
import javax.imageio.stream.ImageOutputStream;

public final class Qr {
  // Pixels per module: whole pixels keep every module the same width.
  static final int PIXELS_PER_MODULE = 10;
  // The label pastes the picture into a 42 mm square, draws a rule 1 mm below
  // its top and the code text over its lowest 3 mm: the quiet zone must be
  // wider than 4 mm of the 42, and never less than the standard 4 modules.
  static final double LABEL_MM = 42.0, CLEAR_MM = 4.5;
  static final float JPEG_QUALITY = 0.95f;

  static final Pattern CODE = Pattern.compile("<codigo>(.*)</codigo>");
  static final Pattern DESTINATION = Pattern.compile("<destino>\"?(.*?)\"?</destino>");
  static final Pattern ENTITY = Pattern.compile("&([A-Za-z]+);");
  // A code names a file: letters, digits, "-", "_" and ".", not starting with ".".
  static final Pattern SAFE_CODE = Pattern.compile("[A-Za-z0-9_-][A-Za-z0-9._-]*");

  static final class Pack {
    String code;
    String destination;
  }

  public static void main(String[] args) {
    int failures = 0;
    List<Pack> packs;
    try {
      packs = readRequest(Paths.get("tmp", "qr.xml"));
    } catch (IOException e) {
      System.err.println("qr.xml: " + e.getMessage());
      System.exit(2);
      return;
    }
    for (Pack pack : packs) {
      // A blank code has nothing to encode.
      if (pack.code == null || pack.code.isEmpty()) continue;
      try {
        if (!SAFE_CODE.matcher(pack.code).matches() || pack.destination == null)
          throw new IOException("code or folder refused");
        writePicture(pack.code, new File(pack.destination, pack.code + ".jpg"));
      } catch (IOException | WriterException e) {
        System.err.println(pack.code + ": " + e.getMessage());
        ++failures;
      }
    }
    System.exit(failures == 0 ? 0 : 1);
  }

  static List<Pack> readRequest(Path file) throws IOException {
    List<String> lines = Files.readAllLines(file, Charset.forName("windows-1252"));
    List<Pack> packs = new ArrayList<>();
    Pack current = null;
    for (String line : lines) {
      String t = line.trim();
      if (t.equals("<pack>")) {
        current = new Pack();
        packs.add(current);
        continue;
      }
      if (current == null) continue;
      Matcher m = CODE.matcher(t);
      if (m.find()) current.code = m.group(1).trim();
      m = DESTINATION.matcher(t);
      if (m.find()) current.destination = unescapeFolder(m.group(1));
    }
    return packs;
  }

  // Doubled backslashes and the HTML named entities of accented letters undone.
  static String unescapeFolder(String value) {
    String folder = value.replace("\\\\", "\\");
    Matcher m = ENTITY.matcher(folder);
    StringBuilder out = new StringBuilder();
    while (m.find()) {
      Character c = entities().get(m.group(1));
      m.appendReplacement(out, Matcher.quoteReplacement(c == null ? m.group() : c.toString()));
    }
    m.appendTail(out);
    return out.toString();
  }

  private static Map<String, Character> entityTable;

  // Latin-1 192 to 255 by their HTML names.
  static Map<String, Character> entities() {
    if (entityTable != null) return entityTable;
    String[] names = {
      "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil",
      "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml",
      "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times",
      "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig",
      "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil",
      "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml",
      "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide",
      "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};
    Map<String, Character> table = new HashMap<>();
    for (int i = 0; i < names.length; ++i) table.put(names[i], (char) (192 + i));
    entityTable = table;
    return table;
  }

  static void writePicture(String code, File target) throws IOException, WriterException {
    Map<EncodeHintType, Object> hints = new EnumMap<>(EncodeHintType.class);
    hints.put(EncodeHintType.CHARACTER_SET, "ISO-8859-1");
    QRCode qr = Encoder.encode(code, ErrorCorrectionLevel.M, hints);
    ByteMatrix matrix = qr.getMatrix();
    int modules = matrix.getWidth();
    // quiet / (modules + 2 quiet) >= CLEAR_MM / LABEL_MM
    int quiet = (int) Math.ceil(CLEAR_MM * modules / (LABEL_MM - 2 * CLEAR_MM));
    quiet = Math.max(4, quiet);
    int side = (modules + 2 * quiet) * PIXELS_PER_MODULE;
    BufferedImage image = new BufferedImage(side, side, BufferedImage.TYPE_BYTE_GRAY);
    for (int y = 0; y < side; ++y) {
      int my = y / PIXELS_PER_MODULE - quiet;
      for (int x = 0; x < side; ++x) {
        int mx = x / PIXELS_PER_MODULE - quiet;
        boolean dark = mx >= 0 && my >= 0 && mx < modules && my < modules && matrix.get(mx, my) == 1;
        image.getRaster().setSample(x, y, 0, dark ? 0 : 255);
      }
    }
    writeJpeg(image, target);
  }

  static void writeJpeg(BufferedImage image, File target) throws IOException {
    ImageWriter writer = ImageIO.getImageWritersByFormatName("jpeg").next();
    ImageWriteParam param = writer.getDefaultWriteParam();
    param.setCompressionMode(ImageWriteParam.MODE_EXPLICIT);
    param.setCompressionQuality(JPEG_QUALITY);
    File partial = new File(target.getPath() + ".part");
    try (ImageOutputStream out = ImageIO.createImageOutputStream(partial)) {
      if (out == null) throw new IOException("cannot write " + partial);
      writer.setOutput(out);
      writer.write(null, new IIOImage(image, null, null), param);
    } finally {
      writer.dispose();
    }
    // The picture appears whole or not at all.
    Files.move(partial.toPath(), target.toPath(), java.nio.file.StandardCopyOption.REPLACE_EXISTING);
  }
}
