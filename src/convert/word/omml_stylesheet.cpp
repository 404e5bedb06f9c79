/*
 * Holds an XSLT 1.0 stylesheet that turns Office Math elements into presentation MathML with the
 * mml: prefix. The root template writes mml:math and applies templates downwards. Structure
 * templates choose the MathML element from their own property child, then select their arguments
 * by name, and an argument box reached this way becomes one mml:mrow. Runs are the leaves: m:r
 * joins its text and either writes it as one element or passes it to the tokens and number
 * templates, which call each other until the text is used up.
 */
#include "convert/word/omml_stylesheet.h"

// The XML declaration has to be the very first characters of the literal, so nothing, not even a
// line break, may stand between the opening parenthesis and it. The raw string ends at the first
// closing parenthesis followed by xsl and a quote, so the stylesheet must not contain that
// sequence. Special characters are written as numeric references, which keeps the literal plain
// ASCII and independent of the source file's encoding. exclude-result-prefixes keeps the m and w
// declarations out of the result, while mml stays and is the prefix CMathMLTidy checks when it
// names a new row.
const char* const omml_stylesheet = R"xsl(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:mml="http://www.w3.org/1998/Math/MathML"
    xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"
    xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"
    exclude-result-prefixes="m w">
  <xsl:output method="xml" encoding="UTF-16" indent="no"/>

  <xsl:variable name="digits" select="'0123456789'"/>
  <xsl:variable name="operators"
      select="'+-=&lt;&gt;()[]{}|/*,.;:!?&#x2212;&#xB1;&#x2213;&#xD7;&#xF7;&#xB7;&#x2219;&#x22C5;&#x2264;&#x2265;&#x2260;&#x2248;&#x2261;&#x2262;&#x223C;&#x2245;&#x221D;&#x2192;&#x2190;&#x2194;&#x21D2;&#x21D0;&#x21D4;&#x2191;&#x2193;&#x21A6;&#x2208;&#x2209;&#x220B;&#x2282;&#x2283;&#x2286;&#x2287;&#x222A;&#x2229;&#x2227;&#x2228;&#xAC;&#x2200;&#x2203;&#x2204;&#x2202;&#x2207;&#x2211;&#x220F;&#x2210;&#x222B;&#x222C;&#x222D;&#x222E;&#x221A;&#x2032;&#x2033;&#x2034;&#x2026;&#x22EF;&#x22EE;&#x22F1;&#x2218;&#x2217;&#x2295;&#x2297;&#x2296;&#x27E8;&#x27E9;&#x2016;&#x2223;&#x2225;&#x22A5;&#x2220;&#x2234;&#x2235;&#x226A;&#x226B;&#x227A;&#x227B;&#x2216;&#x2061;&#x2062;'"/>

  <xsl:template match="/">
    <mml:math>
      <xsl:apply-templates select="*"/>
    </mml:math>
  </xsl:template>

  <!-- Text outside runs, and every property element, writes nothing. -->
  <xsl:template match="text()"/>
  <xsl:template match="*[substring(local-name(), string-length(local-name()) - 1) = 'Pr']"/>

  <xsl:template match="m:oMathPara | m:oMath">
    <xsl:apply-templates select="*"/>
  </xsl:template>

  <!-- The argument boxes: each one row. -->
  <xsl:template match="m:e | m:num | m:den | m:sub | m:sup | m:deg | m:lim | m:fName">
    <mml:mrow>
      <xsl:apply-templates select="*"/>
    </mml:mrow>
  </xsl:template>

  <!-- The spaces Office Math writes as characters, with their widths in em. -->
  <xsl:variable name="spaces" select="'&#xA0;&#x2000;&#x2001;&#x2002;&#x2003;&#x2004;&#x2005;&#x2006;&#x2007;&#x2008;&#x2009;&#x200A;&#x205F;&#x3000;'"/>

  <!-- The MathML mathvariant of a run's script (m:scr) and style (m:sty); empty for the default,
       italic letters. -->
  <xsl:template name="variant">
    <xsl:param name="pr"/>
    <xsl:variable name="scr" select="$pr/m:scr/@m:val"/>
    <xsl:variable name="sty" select="$pr/m:sty/@m:val"/>
    <xsl:variable name="bold" select="$sty = 'b' or $sty = 'bi'"/>
    <xsl:choose>
      <xsl:when test="$scr = 'double-struck'">double-struck</xsl:when>
      <xsl:when test="$scr = 'script' and $bold">bold-script</xsl:when>
      <xsl:when test="$scr = 'script'">script</xsl:when>
      <xsl:when test="$scr = 'fraktur' and $bold">bold-fraktur</xsl:when>
      <xsl:when test="$scr = 'fraktur'">fraktur</xsl:when>
      <xsl:when test="$scr = 'monospace'">monospace</xsl:when>
      <xsl:when test="$scr = 'sans-serif' and $sty = 'b'">bold-sans-serif</xsl:when>
      <xsl:when test="$scr = 'sans-serif' and $sty = 'bi'">sans-serif-bold-italic</xsl:when>
      <xsl:when test="$scr = 'sans-serif' and $sty = 'i'">sans-serif-italic</xsl:when>
      <xsl:when test="$scr = 'sans-serif'">sans-serif</xsl:when>
      <xsl:when test="$sty = 'p'">normal</xsl:when>
      <xsl:when test="$sty = 'b'">bold</xsl:when>
      <xsl:when test="$sty = 'bi'">bold-italic</xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="token">
    <xsl:param name="name"/>
    <xsl:param name="variant"/>
    <xsl:param name="text"/>
    <xsl:element name="{$name}">
      <xsl:if test="$variant != ''">
        <xsl:attribute name="mathvariant"><xsl:value-of select="$variant"/></xsl:attribute>
      </xsl:if>
      <xsl:value-of select="$text"/>
    </xsl:element>
  </xsl:template>

  <xsl:template match="m:r">
    <xsl:variable name="text">
      <xsl:for-each select="m:t">
        <xsl:value-of select="."/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="variant">
      <xsl:call-template name="variant">
        <xsl:with-param name="pr" select="m:rPr"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <!-- Tokens are split by recursion, one level a character: a run longer than any real one
           stays one text, so the recursion stays shallow. -->
      <xsl:when test="m:rPr/m:nor or m:rPr/m:lit or string-length($text) &gt; 256">
        <mml:mtext><xsl:value-of select="$text"/></mml:mtext>
      </xsl:when>
      <xsl:when test="string-length($text) &gt; 1
                      and translate($text, concat($digits, $operators, $spaces, ' '), '') = $text
                      and (ancestor::m:fName or m:rPr/m:sty/@m:val = 'p')">
        <mml:mi><xsl:value-of select="$text"/></mml:mi>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="tokens">
          <xsl:with-param name="s" select="$text"/>
          <xsl:with-param name="variant" select="$variant"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- One token a character, runs of digits (with their decimal points) as one number. -->
  <xsl:template name="tokens">
    <xsl:param name="s"/>
    <xsl:param name="variant"/>
    <xsl:if test="$s != ''">
      <xsl:variable name="c" select="substring($s, 1, 1)"/>
      <xsl:choose>
        <xsl:when test="$c = ' '"/>
        <xsl:when test="contains($spaces, $c)">
          <mml:mspace>
            <xsl:attribute name="width">
              <xsl:call-template name="space-width">
                <xsl:with-param name="c" select="$c"/>
              </xsl:call-template>
            </xsl:attribute>
          </mml:mspace>
        </xsl:when>
        <xsl:when test="contains($digits, $c)">
          <xsl:call-template name="number">
            <xsl:with-param name="s" select="$s"/>
            <xsl:with-param name="taken" select="''"/>
            <xsl:with-param name="variant" select="$variant"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="contains($operators, $c)">
          <mml:mo><xsl:value-of select="$c"/></mml:mo>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="token">
            <xsl:with-param name="name" select="'mml:mi'"/>
            <xsl:with-param name="variant" select="$variant"/>
            <xsl:with-param name="text" select="$c"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:if test="not(contains($digits, $c))">
        <xsl:call-template name="tokens">
          <xsl:with-param name="s" select="substring($s, 2)"/>
          <xsl:with-param name="variant" select="$variant"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template name="number">
    <xsl:param name="s"/>
    <xsl:param name="taken"/>
    <xsl:param name="variant"/>
    <xsl:variable name="c" select="substring($s, 1, 1)"/>
    <xsl:choose>
      <xsl:when test="$s != '' and (contains($digits, $c) or ($c = '.' and contains($digits, substring($s, 2, 1))))">
        <xsl:call-template name="number">
          <xsl:with-param name="s" select="substring($s, 2)"/>
          <xsl:with-param name="taken" select="concat($taken, $c)"/>
          <xsl:with-param name="variant" select="$variant"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="token">
          <xsl:with-param name="name" select="'mml:mn'"/>
          <xsl:with-param name="variant" select="$variant"/>
          <xsl:with-param name="text" select="$taken"/>
        </xsl:call-template>
        <xsl:call-template name="tokens">
          <xsl:with-param name="s" select="$s"/>
          <xsl:with-param name="variant" select="$variant"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The width of a space character, in em. -->
  <xsl:template name="space-width">
    <xsl:param name="c"/>
    <xsl:choose>
      <xsl:when test="$c = '&#x2001;' or $c = '&#x2003;' or $c = '&#x3000;'">1em</xsl:when>
      <xsl:when test="$c = '&#x2000;' or $c = '&#x2002;' or $c = '&#x2007;'">0.5em</xsl:when>
      <xsl:when test="$c = '&#x2004;'">0.333em</xsl:when>
      <xsl:when test="$c = '&#x2005;' or $c = '&#x2008;' or $c = '&#xA0;'">0.25em</xsl:when>
      <xsl:when test="$c = '&#x205F;'">0.222em</xsl:when>
      <xsl:when test="$c = '&#x200A;'">0.083em</xsl:when>
      <xsl:otherwise>0.167em</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An operator character given as a property value (chr, begChr ...). -->
  <xsl:template name="operator">
    <xsl:param name="c"/>
    <xsl:param name="stretchy" select="''"/>
    <mml:mo>
      <xsl:if test="$stretchy != ''">
        <xsl:attribute name="stretchy"><xsl:value-of select="$stretchy"/></xsl:attribute>
      </xsl:if>
      <xsl:value-of select="$c"/>
    </mml:mo>
  </xsl:template>

  <xsl:template match="m:f">
    <xsl:variable name="type" select="m:fPr/m:type/@m:val"/>
    <xsl:choose>
      <xsl:when test="$type = 'lin'">
        <mml:mrow>
          <xsl:apply-templates select="m:num"/>
          <mml:mo>/</mml:mo>
          <xsl:apply-templates select="m:den"/>
        </mml:mrow>
      </xsl:when>
      <xsl:otherwise>
        <mml:mfrac>
          <xsl:if test="$type = 'noBar'">
            <xsl:attribute name="linethickness">0</xsl:attribute>
          </xsl:if>
          <xsl:if test="$type = 'skw'">
            <xsl:attribute name="bevelled">true</xsl:attribute>
          </xsl:if>
          <xsl:apply-templates select="m:num"/>
          <xsl:apply-templates select="m:den"/>
        </mml:mfrac>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="m:sSup">
    <mml:msup>
      <xsl:apply-templates select="m:e"/>
      <xsl:apply-templates select="m:sup"/>
    </mml:msup>
  </xsl:template>

  <xsl:template match="m:sSub">
    <mml:msub>
      <xsl:apply-templates select="m:e"/>
      <xsl:apply-templates select="m:sub"/>
    </mml:msub>
  </xsl:template>

  <xsl:template match="m:sSubSup">
    <mml:msubsup>
      <xsl:apply-templates select="m:e"/>
      <xsl:apply-templates select="m:sub"/>
      <xsl:apply-templates select="m:sup"/>
    </mml:msubsup>
  </xsl:template>

  <xsl:template match="m:sPre">
    <mml:mmultiscripts>
      <xsl:apply-templates select="m:e"/>
      <mml:mprescripts/>
      <xsl:apply-templates select="m:sub"/>
      <xsl:apply-templates select="m:sup"/>
    </mml:mmultiscripts>
  </xsl:template>

  <xsl:template match="m:rad">
    <xsl:choose>
      <xsl:when test="m:radPr/m:degHide[not(@m:val) or @m:val = '1' or @m:val = 'on' or @m:val = 'true']
                      or not(m:deg/*[not(self::m:ctrlPr)])">
        <mml:msqrt>
          <xsl:apply-templates select="m:e/*"/>
        </mml:msqrt>
      </xsl:when>
      <xsl:otherwise>
        <mml:mroot>
          <xsl:apply-templates select="m:e"/>
          <xsl:apply-templates select="m:deg"/>
        </mml:mroot>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="m:nary">
    <xsl:variable name="pr" select="m:naryPr"/>
    <xsl:variable name="chr">
      <xsl:choose>
        <xsl:when test="$pr/m:chr"><xsl:value-of select="$pr/m:chr/@m:val"/></xsl:when>
        <xsl:otherwise>&#x222B;</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="noSub" select="$pr/m:subHide[not(@m:val) or @m:val = '1' or @m:val = 'on' or @m:val = 'true']"/>
    <xsl:variable name="noSup" select="$pr/m:supHide[not(@m:val) or @m:val = '1' or @m:val = 'on' or @m:val = 'true']"/>
    <xsl:variable name="under" select="$pr/m:limLoc/@m:val = 'undOvr'"/>
    <mml:mrow>
      <xsl:choose>
        <xsl:when test="$noSub and $noSup">
          <mml:mo><xsl:value-of select="$chr"/></mml:mo>
        </xsl:when>
        <xsl:when test="$noSup">
          <xsl:element name="{concat('mml:', substring('msubmunder', 1 + 4 * $under, 4 + 2 * $under))}">
            <mml:mo><xsl:value-of select="$chr"/></mml:mo>
            <xsl:apply-templates select="m:sub"/>
          </xsl:element>
        </xsl:when>
        <xsl:when test="$noSub">
          <xsl:element name="{concat('mml:', substring('msupmover', 1 + 4 * $under, 4 + 1 * $under))}">
            <mml:mo><xsl:value-of select="$chr"/></mml:mo>
            <xsl:apply-templates select="m:sup"/>
          </xsl:element>
        </xsl:when>
        <xsl:when test="$under">
          <mml:munderover>
            <mml:mo><xsl:value-of select="$chr"/></mml:mo>
            <xsl:apply-templates select="m:sub"/>
            <xsl:apply-templates select="m:sup"/>
          </mml:munderover>
        </xsl:when>
        <xsl:otherwise>
          <mml:msubsup>
            <mml:mo><xsl:value-of select="$chr"/></mml:mo>
            <xsl:apply-templates select="m:sub"/>
            <xsl:apply-templates select="m:sup"/>
          </mml:msubsup>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:apply-templates select="m:e"/>
    </mml:mrow>
  </xsl:template>

  <xsl:template match="m:d">
    <xsl:variable name="pr" select="m:dPr"/>
    <xsl:variable name="open">
      <xsl:choose>
        <xsl:when test="$pr/m:begChr"><xsl:value-of select="$pr/m:begChr/@m:val"/></xsl:when>
        <xsl:otherwise>(</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="close">
      <xsl:choose>
        <xsl:when test="$pr/m:endChr"><xsl:value-of select="$pr/m:endChr/@m:val"/></xsl:when>
        <xsl:otherwise>)</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="separator">
      <xsl:choose>
        <xsl:when test="$pr/m:sepChr"><xsl:value-of select="$pr/m:sepChr/@m:val"/></xsl:when>
        <xsl:otherwise>|</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <mml:mrow>
      <xsl:if test="$open != ''">
        <xsl:call-template name="operator">
          <xsl:with-param name="c" select="$open"/>
          <xsl:with-param name="stretchy" select="'true'"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:for-each select="m:e">
        <xsl:if test="position() &gt; 1">
          <xsl:call-template name="operator">
            <xsl:with-param name="c" select="$separator"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:apply-templates select="."/>
      </xsl:for-each>
      <xsl:if test="$close != ''">
        <xsl:call-template name="operator">
          <xsl:with-param name="c" select="$close"/>
          <xsl:with-param name="stretchy" select="'true'"/>
        </xsl:call-template>
      </xsl:if>
    </mml:mrow>
  </xsl:template>

  <xsl:template match="m:func">
    <mml:mrow>
      <mml:mrow>
        <xsl:apply-templates select="m:fName/*"/>
      </mml:mrow>
      <mml:mo>&#x2061;</mml:mo>
      <xsl:apply-templates select="*[position() &gt; 1]"/>
    </mml:mrow>
  </xsl:template>

  <xsl:template match="m:acc">
    <mml:mover accent="true">
      <xsl:apply-templates select="m:e"/>
      <xsl:call-template name="operator">
        <xsl:with-param name="c">
          <xsl:choose>
            <xsl:when test="m:accPr/m:chr"><xsl:value-of select="m:accPr/m:chr/@m:val"/></xsl:when>
            <xsl:otherwise>&#x302;</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
    </mml:mover>
  </xsl:template>

  <xsl:template match="m:bar">
    <xsl:choose>
      <xsl:when test="m:barPr/m:pos/@m:val = 'top'">
        <mml:mover accent="true">
          <xsl:apply-templates select="m:e"/>
          <mml:mo>&#xAF;</mml:mo>
        </mml:mover>
      </xsl:when>
      <xsl:otherwise>
        <mml:munder accentunder="true">
          <xsl:apply-templates select="m:e"/>
          <mml:mo>_</mml:mo>
        </mml:munder>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="m:groupChr">
    <xsl:variable name="chr">
      <xsl:choose>
        <xsl:when test="m:groupChrPr/m:chr"><xsl:value-of select="m:groupChrPr/m:chr/@m:val"/></xsl:when>
        <xsl:otherwise>&#x23DF;</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="m:groupChrPr/m:pos/@m:val = 'top'">
        <mml:mover>
          <xsl:apply-templates select="m:e"/>
          <mml:mo><xsl:value-of select="$chr"/></mml:mo>
        </mml:mover>
      </xsl:when>
      <xsl:otherwise>
        <mml:munder>
          <xsl:apply-templates select="m:e"/>
          <mml:mo><xsl:value-of select="$chr"/></mml:mo>
        </mml:munder>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="m:limLow">
    <mml:munder>
      <xsl:apply-templates select="m:e"/>
      <xsl:apply-templates select="m:lim"/>
    </mml:munder>
  </xsl:template>

  <xsl:template match="m:limUpp">
    <mml:mover>
      <xsl:apply-templates select="m:e"/>
      <xsl:apply-templates select="m:lim"/>
    </mml:mover>
  </xsl:template>

  <xsl:template match="m:box | m:phant">
    <xsl:apply-templates select="m:e"/>
  </xsl:template>

  <xsl:template match="m:borderBox">
    <mml:menclose notation="box">
      <xsl:apply-templates select="m:e"/>
    </mml:menclose>
  </xsl:template>

  <xsl:template match="m:m">
    <mml:mtable>
      <xsl:for-each select="m:mr">
        <mml:mtr>
          <xsl:for-each select="m:e">
            <mml:mtd>
              <xsl:apply-templates select="."/>
            </mml:mtd>
          </xsl:for-each>
        </mml:mtr>
      </xsl:for-each>
    </mml:mtable>
  </xsl:template>

  <xsl:template match="m:eqArr">
    <mml:mtable>
      <xsl:for-each select="m:e">
        <mml:mtr>
          <mml:mtd>
            <xsl:apply-templates select="."/>
          </mml:mtd>
        </mml:mtr>
      </xsl:for-each>
    </mml:mtable>
  </xsl:template>
</xsl:stylesheet>
)xsl";
